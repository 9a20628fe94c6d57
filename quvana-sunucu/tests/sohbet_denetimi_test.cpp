/*
 * Feeds batches of writes to the chat check and looks at both of its effects: the verdict, null
 * for accepted or "sinir" for too many new messages, and the sender names it rewrites inside the
 * batch. The checker remembers earlier calls, so the first test depends on the order of its calls
 * and on the time passed as the last argument.
 */
#include "agac/sohbet_denetimi.hpp"

#include <gtest/gtest.h>

using namespace quvana::sunucu;

namespace {
using Yazilar = std::vector<std::pair<Yol, json>>;
json mesaj(const char* ad = "Başkası") { return {{"userId", "u"}, {"userName", ad}, {"content", "x"}}; }
// The padding and the differing displayName show that fullName wins and is trimmed.
SohbetDenetimi::BelgeOkur profiller = [](const Yol& y) {
  return y == Yol{"users", "u"} ? json{{"fullName", "  Ünal  "}, {"displayName", "unal"}} : json(nullptr);
};
}  // namespace

TEST(SohbetDenetimi, KonusmaBasinaPencereSayar) {
  SohbetDenetimi d;
  // "eski" is already stored, so a write below it is an edit, not a new message.
  json kok = {{"channels", {{"k", {{"messages", {{"eski", mesaj()}}}}}}}};
  auto yeni = [&](const std::string& konusma, int i) {
    Yazilar y = {{*yolCoz(konusma + "/messages/m" + std::to_string(i), Sinirlar{}), mesaj()}};
    return y;
  };
  for (int i = 0; i < 5; ++i) {
    auto y = yeni("channels/k", i);
    EXPECT_EQ(d.denetle("u", y, kok, profiller, 1000), nullptr) << i;
  }
  auto y = yeni("channels/k", 5);
  // Five messages at 1000 fill the window, so a sixth at 3999 is refused; at 4001 those five no
  // longer count.
  EXPECT_STREQ(d.denetle("u", y, kok, profiller, 3999), "sinir");
  // Another conversation, an edit of a stored message and another account are not counted.
  y = yeni("dms/a_u", 0);
  EXPECT_EQ(d.denetle("u", y, kok, profiller, 3999), nullptr);
  Yazilar duzelt = {{Yol{"channels", "k", "messages", "eski", "content"}, "y"}};
  EXPECT_EQ(d.denetle("u", duzelt, kok, profiller, 3999), nullptr);
  y = yeni("channels/k", 6);
  EXPECT_EQ(d.denetle("v", y, kok, profiller, 3999), nullptr);
  // The window moves on.
  y = yeni("channels/k", 7);
  EXPECT_EQ(d.denetle("u", y, kok, profiller, 4001), nullptr);
  // A batch of many new messages counts each.
  Yazilar toplu;
  for (int i = 0; i < 6; ++i) toplu.push_back(yeni("voice_chat/t/k", i)[0]);
  EXPECT_STREQ(d.denetle("u", toplu, kok, profiller, 5000), "sinir");
}

TEST(SohbetDenetimi, GorunenAdProfildenAlinir) {
  SohbetDenetimi d;
  json kok = json::object();
  // The second row writes only the name field, so there the value itself is replaced, not a member
  // of it.
  Yazilar y = {{Yol{"channels", "k", "messages", "m1"}, mesaj()},
               {Yol{"dms", "a_u", "messages", "m2", "userName"}, "Başkası"},
               {Yol{"dms", "gx_a_u", "messages", "m3"}, mesaj("Sistem")},
               {Yol{"dms", "a_u", "messages", "m4"}, {{"userId", "u"}, {"userName", "Sistem"}, {"sistem", true}}}};
  y[2].second["sistem"] = true;
  ASSERT_EQ(d.denetle("u", y, kok, profiller, 0), nullptr);
  EXPECT_EQ(y[0].second["userName"], "Ünal");
  EXPECT_EQ(y[1].second, "Ünal");
  EXPECT_EQ(y[2].second["userName"], "Sistem");  // a group's opening line
  EXPECT_EQ(y[3].second["userName"], "Ünal");    // not in a two-person conversation
  EXPECT_EQ(SohbetDenetimi::gorunenAd(json{{"displayName", "D"}}), "D");
  // Without a profile a fixed name is used.
  EXPECT_EQ(SohbetDenetimi::gorunenAd(nullptr), "Sen (Müzisyen)");
}
