/*
 * Checks rule evaluation on three kinds of input: path tables written here, JSON case tables read
 * from disk, and small rule texts parsed in place. The tests of the repository's rules share one
 * parsed instance, and each case compares the verdict with the expected flag. Tree calls take an
 * identity, a path, the tree and a document reader, with the new value added for writes; document
 * calls take the old and new record instead. The readers are lambdas over maps or JSON, so no
 * server or database runs. Refused rule texts are tested apart, through the parser's empty result.
 */
#include "kurallar/kurallar.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace quvana::sunucu;

namespace {
// The static is filled on the first call and then shared by the tests in this process, so the file
// is parsed once. The reference is const, which keeps one test from changing the rules another one
// sees.
const Kurallar& depodaki() {
  static Kurallar k = [] {
    std::string hata;
    auto r = Kurallar::dosyadan(QUVANA_TESTDATA "/../quvana-sunucu/kurallar.json", hata);
    EXPECT_TRUE(r) << hata;
    return std::move(*r);
  }();
  return k;
}
// Dereferences the parsed path unchecked, so callers must pass text that parses. The empty string
// counts as such a path: the read table uses it for the root.
Yol yol(const std::string& m) { return *yolCoz(m, Sinirlar{}); }
}  // namespace

// A grant on a child does not reach its parent: ali may read users/veli but not users, and
// rooms/r/metronom/bpm but not rooms/r. The tree passed is null, so these verdicts rest on path
// and identity, not on stored data.
TEST(Kurallar, DepodakiKurallarOkuma) {
  std::optional<Kimlik> ali = Kimlik{"ali", true}, yok;
  struct D {
    const char* yol;
    std::optional<Kimlik> k;
    bool izin;
  } durumlar[] = {
      {"users/veli", ali, true},   {"users/veli", yok, false},          {"users", ali, false},
      {"", ali, false},            {"active_voice_sessions/ali", ali, true},
      {"active_voice_sessions/veli", ali, false},                        {"rooms/r/voice_peers/p", ali, true},
      {"rooms/r/voice_peers", yok, false},                               {"rooms/r", ali, false},
      {"rooms/r/metronom/bpm", ali, true},                               {"baska", ali, false},
  };
  // A reader is supplied but finds nothing, which differs from passing no reader at all.
  Kurallar::BelgeOkur hic = [](const Yol&) { return json(nullptr); };
  for (const auto& d : durumlar) EXPECT_EQ(depodaki().okuyabilir(d.k, yol(d.yol), json(nullptr), &hic), d.izin) << d.yol;
}

// p1 exists and belongs to ali, so veli's writes there are judged by the stored accountId. p2 does
// not exist yet, so the accountId in the new value decides: veli may create it as veli, not as
// ali. Both identities carry false as their second value, so the granted rows also show that these
// writes do not need it to be true.
TEST(Kurallar, DepodakiKurallarYazma) {
  std::optional<Kimlik> ali = Kimlik{"ali", false}, veli = Kimlik{"veli", false}, yok;
  json kok = json::parse(R"({"rooms":{"r":{"voice_peers":{"p1":{"accountId":"ali","isMuted":false}}}}})");
  struct D {
    const char* yol;
    std::optional<Kimlik> k;
    json deger;
    bool izin;
  } durumlar[] = {
      {"users/ali/ad", ali, "A", true},
      {"users/ali", veli, json{{"ad", "V"}}, false},
      {"users/ali", yok, "x", false},
      {"users", ali, json{{"ali", 1}}, false},
      {"rooms/r/voice_peers/p1/isMuted", ali, true, true},
      {"rooms/r/voice_peers/p1/isMuted", veli, true, false},
      {"rooms/r/voice_peers/p1", veli, nullptr, false},
      {"rooms/r/voice_peers/p1", ali, nullptr, true},
      {"rooms/r/voice_peers/p1/accountId", ali, "veli", false},  // no handing a record over
      {"rooms/r/voice_peers/p2", veli, json{{"accountId", "veli"}}, true},
      {"rooms/r/voice_peers/p2", veli, json{{"accountId", "ali"}}, false},
      {"rooms/r/voice_peers/p2", yok, json{{"accountId", nullptr}}, false},
      {"rooms/r/ses_hesaplari/veli", veli, "p2", true},
      {"rooms/r/ses_hesaplari/ali", veli, "p2", false},
      {"rooms/r/signals", veli, nullptr, false},  // one pair at a time, only the own (see oda_kurallari.json)
      {"destekciler/ali", ali, json{{"seviye", 4}}, false},
  };
  Kurallar::BelgeOkur hic = [](const Yol&) { return json(nullptr); };
  for (const auto& d : durumlar)
    EXPECT_EQ(depodaki().yazabilir(d.k, yol(d.yol), kok, d.deger, &hic), d.izin) << d.yol << " " << d.deger;
}

// The room table shared with the page's evaluator.
TEST(Kurallar, OrtakOdaDurumlari) {
  std::ifstream f(QUVANA_TESTDATA "/../quvana-sunucu/tests/oda_kurallari.json");
  json t = json::parse(f);
  // A null in the table becomes an empty optional, a request without an account.
  auto kim = [](const json& k) {
    return k.is_null() ? std::optional<Kimlik>{} : std::optional<Kimlik>{Kimlik{k.get<std::string>(), true}};
  };
  // Documents are keyed by their path text; a path the table lacks reads as null, so a case can
  // rely on a document being absent.
  Kurallar::BelgeOkur oku = [&](const Yol& y) { return t["belgeler"].value(yolMetni(y), json(nullptr)); };
  for (const auto& d : t["okumalar"])
    EXPECT_EQ(depodaki().okuyabilir(kim(d["kim"]), yol(d["yol"]), t["agac"], &oku), d["izin"].get<bool>()) << d["ne"];
  for (const auto& d : t["yazmalar"])
    EXPECT_EQ(depodaki().yazabilir(kim(d["kim"]), yol(d["yol"]), t["agac"], d["deger"], &oku), d["izin"].get<bool>())
        << d["ne"];
}

// The texts break one another's limits in different ways: {} has no kurallar key, ".oku":"uye"
// gives a string where an array belongs, and $a beside $b puts two variables on one level.
TEST(Kurallar, BozukKurallarReddedilir) {
  for (const char* m : {R"({})", R"({"kurallar":{".oku":"uye"}})", R"({"kurallar":{".oku":["sihir"]}})",
                        R"({"kurallar":{".baska":[]}})", R"({"kurallar":{"$a":{},"$b":{}}})",
                        R"({"kurallar":{"a":{".yaz":["kendi:"]}}})", R"({"kurallar":{"a":{".oku":["isaret:$a"]}}})",
                        R"({"kurallar":{"a":{".oku":["kendi-es:$a:b"]}}})",
                        // document terms only in the document tree, each with a well-formed argument
                        R"({"kurallar":{"a":{".yaz":["tam"]}}})", R"({"kurallar":{},"belgeler":{"a":{".yaz":["izin:$a:x"]}}})",
                        R"({"kurallar":{},"belgeler":{"a":{".yaz":["yonetim:cid"]}}})",
                        R"({"kurallar":{},"belgeler":{"a":{".yaz":["yalniz:a,,b"]}}})",
                        R"({"kurallar":{"a":{".alanlar":{"f":["uye"]}}}})",
                        R"({"kurallar":{},"belgeler":{"a":{".alanlar":{"f":["deger:=x"]}}}})"}) {
    // Declared inside the loop, so a message left by an earlier text cannot satisfy the check that
    // this refusal gave a reason.
    std::string hata;
    EXPECT_FALSE(Kurallar::coz(json::parse(m), hata)) << m;
    EXPECT_FALSE(hata.empty());
  }
}

// The shared table of document cases; the page's in-memory backend runs the same file.
TEST(Kurallar, OrtakBelgeDurumlari) {
  std::ifstream f(QUVANA_TESTDATA "/../quvana-sunucu/tests/belge_kurallari.json");
  json tablo = json::parse(f);
  // Without a lower bound, an emptied table would run no cases and still pass.
  ASSERT_GT(tablo["durumlar"].size(), 40u);
  for (const auto& d : tablo["durumlar"]) {
    // A fresh copy for each case, so documents added by one case's own "depo" do not leak into the
    // next. An entry with the same path replaces the shared one.
    std::map<std::string, json> depo = tablo["depo"].get<std::map<std::string, json>>();
    if (d.contains("depo"))
      for (const auto& [y, v] : d["depo"].items()) depo[y] = v;
    // Each write sees the ones before it; the rules judge them once the batch is known.
    std::map<std::string, json> sonra;
    std::vector<std::pair<json, json>> oncesiSonrasi;
    for (const auto& w : d["yazilar"]) {
      auto y = w[0].get<std::string>();
      // The batch's earlier write wins over the store. Two writes A then B to one path give the
      // pairs (stored, A) and (A, B). This lookup must come before the assignment below, or the
      // old value would equal the new one.
      json eski = sonra.count(y) ? sonra[y] : depo.count(y) ? depo[y] : json(nullptr);
      sonra[y] = w[1];
      oncesiSonrasi.emplace_back(eski, w[1]);
    }
    // The context holds the state before the batch, the state after it, the current time and a
    // listing. The lambdas capture the maps by reference, so those must outlive the calls below.
    Kurallar::BelgeBaglami b{
        [&](const Yol& y) {
          auto it = depo.find(yolMetni(y));
          return it == depo.end() ? json(nullptr) : it->second;
        },
        [&](const Yol& y) -> const json* {
          auto it = sonra.find(yolMetni(y));
          // nullptr means the batch does not touch this path, while a pointer to a JSON null means
          // the batch writes null there.
          return it == sonra.end() ? nullptr : &it->second;
        },
        tablo["simdi"].get<double>(),
        [&](const Yol& k) {
          // Lists direct children only. For k = "a/b", "a/b/c" gives "c", while "a/b/c/d" is
          // skipped for its further slash. The trailing slash in the prefix also keeps "a/bc" out.
          // It reads the store before the batch, so documents the batch adds are not listed.
          std::vector<std::pair<std::string, json>> c;
          auto on = yolMetni(k) + "/";
          for (const auto& [y, v] : depo)
            if (y.starts_with(on) && y.find('/', on.size()) == std::string::npos) c.emplace_back(y.substr(on.size()), v);
          return c;
        }};
    std::optional<Kimlik> k;
    if (d["kim"].is_string()) k = Kimlik{d["kim"].get<std::string>(), true};
    bool izin = true;
    // The batch is allowed only if each write in it is; after the first refusal the remaining
    // writes are not evaluated.
    for (std::size_t i = 0; i < oncesiSonrasi.size(); ++i)
      izin = izin && depodaki().belgeYazabilir(k, yol(d["yazilar"][i][0].get<std::string>()), oncesiSonrasi[i].first,
                                               oncesiSonrasi[i].second, &b);
    EXPECT_EQ(izin, d["izin"].get<bool>()) << d["ne"].get<std::string>();
  }
  // These reads pass no record and no reader, so identity and path alone must settle them.
  for (const auto& d : tablo["okumalar"]) {
    std::optional<Kimlik> k;
    if (d["kim"].is_string()) k = Kimlik{d["kim"].get<std::string>(), true};
    EXPECT_EQ(depodaki().belgeOkuyabilir(k, yol(d["yol"].get<std::string>())), d["izin"].get<bool>())
        << d["ne"].get<std::string>();
  }
  // Reads of stored documents with a reader of the others; a query ("ornek") what its filters hold.
  auto depo = tablo["depo"].get<std::map<std::string, json>>();
  Kurallar::BelgeOkur oku = [&](const Yol& y) {
    auto it = depo.find(yolMetni(y));
    return it == depo.end() ? json(nullptr) : it->second;
  };
  for (const auto& d : tablo["belge_okumalari"]) {
    std::optional<Kimlik> k;
    if (d["kim"].is_string()) k = Kimlik{d["kim"].get<std::string>(), true};
    json kayit = oku(yol(d["yol"]));
    bool izin = d.contains("ornek") ? depodaki().sorgulayabilir(k, yol(d["yol"]), d["ornek"], &oku)
                                    : depodaki().belgeOkuyabilir(k, yol(d["yol"]), &kayit, &oku);
    EXPECT_EQ(izin, d["izin"].get<bool>()) << d["ne"].get<std::string>();
  }
  // With no account, a document under kartlar is readable and one under communities is not.
  std::optional<Kimlik> yok;
  EXPECT_TRUE(depodaki().belgeOkuyabilir(yok, yol("kartlar/ali")));
  EXPECT_FALSE(depodaki().belgeOkuyabilir(yok, yol("communities/t")));
}

// A shared table of tree cases over stored documents (and document cases), also run by the
// page's in-memory backend.
static void tabloyuCalistir(const char* dosya) {
  std::ifstream f(std::string(QUVANA_TESTDATA "/../quvana-sunucu/tests/") + dosya);
  json tablo = json::parse(f);
  // "belgeler" must be present in the file, even if empty: converting a missing entry to a map
  // throws.
  auto belgeler = tablo["belgeler"].get<std::map<std::string, json>>();
  Kurallar::BelgeOkur oku = [&](const Yol& y) {
    auto it = belgeler.find(yolMetni(y));
    return it == belgeler.end() ? json(nullptr) : it->second;
  };
  // Takes the whole case row and looks up "kim" itself, unlike the helper in OrtakOdaDurumlari,
  // which is handed the value.
  auto kim = [](const json& d) {
    std::optional<Kimlik> k;
    if (d["kim"].is_string()) k = Kimlik{d["kim"].get<std::string>(), true};
    return k;
  };
  for (const auto& d : tablo["okumalar"])
    EXPECT_EQ(depodaki().okuyabilir(kim(d), yol(d["yol"]), tablo["agac"], &oku), d["izin"].get<bool>()) << d["ne"];
  for (const auto& d : tablo["yazmalar"])
    EXPECT_EQ(depodaki().yazabilir(kim(d), yol(d["yol"]), tablo["agac"], d["deger"], &oku), d["izin"].get<bool>())
        << d["ne"];
  // Optional section: a table without it runs no document writes. No batch context is passed, so
  // these cases are decided from the old and new record alone.
  for (const auto& d : tablo.value("belge_yazmalari", json::array()))
    EXPECT_EQ(depodaki().belgeYazabilir(kim(d), yol(d["yol"]), d["eski"], d["yeni"]), d["izin"].get<bool>())
        << d["ne"];
  // A document read sees the stored document; a query ("ornek") what its filters hold.
  for (const auto& d : tablo.value("belge_okumalari", json::array())) {
    // For a path that is not stored this is a JSON null, and the call still gets a pointer to it.
    json kayit = oku(yol(d["yol"]));
    bool izin = d.contains("ornek") ? depodaki().sorgulayabilir(kim(d), yol(d["yol"]), d["ornek"], &oku)
                                    : depodaki().belgeOkuyabilir(kim(d), yol(d["yol"]), &kayit, &oku);
    EXPECT_EQ(izin, d["izin"].get<bool>()) << d["ne"];
  }
}

// File-sharing signalling rooms: the receiver's claim is write-once.
TEST(Kurallar, P2pKurallari) { tabloyuCalistir("p2p_kurallari.json"); }

// Conversation rules.
TEST(Kurallar, SohbetKurallari) {
  tabloyuCalistir("sohbet_kurallari.json");
  // Parsed again because the helper keeps its table to itself; only the tree is needed here.
  json agac = json::parse(std::ifstream(QUVANA_TESTDATA "/../quvana-sunucu/tests/sohbet_kurallari.json"))["agac"];
  // Without a document reader the membership terms grant nothing.
  EXPECT_FALSE(depodaki().okuyabilir(Kimlik{"ali", true}, yol("channels/t-genel/messages"), agac));
}

// Calls and voice invitations: the caller, the callee and the inviter are the writing account.
TEST(Kurallar, AramaKurallari) { tabloyuCalistir("arama_kurallari.json"); }

// Presence and ban records: a user writes only their own presence; bans are read by their owner.
TEST(Kurallar, VarlikKurallari) { tabloyuCalistir("varlik_kurallari.json"); }

// The project board: an ad opens in review, applications are the applicant's, decisions the publisher's.
TEST(Kurallar, PanoKurallari) { tabloyuCalistir("pano_kurallari.json"); }

// Fields inside maps, a true flag, bounded id lists and a byte bound.
TEST(Kurallar, IcAlanlarVeSinirlar) {
  std::string hata;
  // The terms in one string must hold together, so each refused row below breaks one of them while
  // the others stay satisfied.
  auto k = Kurallar::coz(json::parse(R"({"kurallar":{},"belgeler":{"e":{"$id":{".yaz":[
      "uye tam listede:roller.a sabit:roller.a dogru:acik kimlikler:l=2 bayt:m=12"]}}}})"),
                         hata);
  ASSERT_TRUE(k) << hata;
  std::optional<Kimlik> ali = Kimlik{"ali", true}, veli = Kimlik{"veli", true};
  json eski = json::parse(R"({"roller":{"a":["ali"]},"acik":true,"l":["x"],"m":"kisa"})");
  // Builds the new record as a merge patch on the old one: a null removes the key, nested objects
  // merge, and arrays are replaced whole. Thus {"l":null} tests an absent list, and "{}" leaves
  // the record unchanged.
  auto ile = [&](const char* yama) {
    json y = eski;
    y.merge_patch(json::parse(yama));
    return y;
  };
  struct D {
    const char* ne;
    std::optional<Kimlik> k;
    json yeni;
  };
  // Two entries sit exactly on the bound of l=2, and a list that is absent passes too.
  for (const auto& d : {D{"a holder of roller.a", ali, ile(R"({"l":["x","y"]})")},
                        D{"an absent list", ali, ile(R"({"l":null})")}})
    EXPECT_TRUE(k->belgeYazabilir(d.k, yol("e/1"), eski, d.yeni)) << d.ne;
  // Three entries exceed l=2. The last text is 11 bytes bare and 13 with its JSON quotes, so its
  // refusal at m=12 depends on the serialized length.
  for (const auto& d : {D{"not in roller.a", veli, ile("{}")}, D{"roller.a changes", ali, ile(R"({"roller":{"a":["ali","v"]}})")},
                        D{"acik not exactly true", ali, ile(R"({"acik":1})")},
                        D{"a list past its bound", ali, ile(R"({"l":["x","y","z"]})")},
                        D{"an entry that is no account id", ali, ile(R"({"l":["x y"]})")},
                        D{"a list of another kind", ali, ile(R"({"l":"x"})")},
                        D{"a field past its bytes", ali, ile(R"({"m":"on iki harf"})")}})
    EXPECT_FALSE(k->belgeYazabilir(d.k, yol("e/1"), eski, d.yeni)) << d.ne;
  // Bounds must be given and be plain non-negative numbers: a missing one, -1 and 1k are refused.
  // The last text fails for its place, since a dogru term parsed above under belgeler.
  for (const char* m : {R"({"kurallar":{},"belgeler":{"a":{".yaz":["kimlikler:l"]}}})",
                        R"({"kurallar":{},"belgeler":{"a":{".yaz":["bayt:m=-1"]}}})",
                        R"({"kurallar":{},"belgeler":{"a":{".yaz":["bayt:m=1k"]}}})",
                        R"({"kurallar":{},"belgeler":{"a":{".yaz":["oy-hakki:$a:$b"]}}})",
                        R"({"kurallar":{},"belgeler":{"a":{".yaz":["oy-hakki:$a:$b:c"]}}})",
                        R"({"kurallar":{"a":{".yaz":["dogru:x"]}}})"})
    EXPECT_FALSE(Kurallar::coz(json::parse(m), hata)) << m;
}
