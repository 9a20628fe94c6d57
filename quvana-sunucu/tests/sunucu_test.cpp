// The HTTP and WebSocket front in-process on a free port, driven by a Beast client.
#include "ag/sunucu.hpp"
#include "hesap_ortami.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <thread>

using namespace quvana::sunucu;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {

// Runs the real server inside the test process, on its own thread and a port the system picks, and
// talks to it over loopback connections. The fixture prepares the store, builds and binds the
// server, and starts the io thread last; istek then sends one blocking request per connection.
// Tests also reach past HTTP into depo, hesaplar and sunucu to set up state or to look at what a
// request left behind, and they do so between requests because the server thread uses the same
// objects. A few tests skip the server and call plain functions such as aralikCoz, turnImzasi and
// adTemizle directly.
struct Calisan : HesapOrtami {
  boost::asio::io_context io;
  // The process id keeps test programs running side by side apart. Two fixtures in one process
  // share this path, so one must be gone before the next is built.
  std::string dizin = (std::filesystem::temp_directory_path() / ("quvana-dosya-" + std::to_string(::getpid()))).string();
  // Has to stay below dizin, because members are initialised in declaration order. The 1000 is the
  // size limit in bytes: the upload test gets 413 for 2000 bytes and 200 for 14.
  Dosyalar dosyalar{{dizin, 1000}};
  // Built in the constructor body, after once has run, so it is null while once runs. Members are
  // destroyed in reverse order, so the server goes before the dosyalar and io it was given.
  std::unique_ptr<Sunucu> sunucu;
  std::thread is;
  std::string guncelleme_dizini;  // set by once

  // once: fills the store before the server loads it.
  explicit Calisan(bool test, const std::function<void(Calisan&)>& once = {}) {
    // An empty function tests false and is skipped. The call stands before the settings are copied
    // so that a callback may also set guncelleme_dizini; it must not call istek, which needs the
    // server.
    if (once) once(*this);
    SunucuAyarlari sa;
    // Port 0 asks the system for a free port. The real number exists once baslat has bound it, and
    // clients read it back through port().
    sa.port = 0;
    sa.test = test;
    sa.guncelleme_dizini = guncelleme_dizini;
    Sinirlar s;
    // 64 KiB is 65536 bytes; the WebSocket test sends 300 KiB to go over it.
    s.ileti_bayt = 64 * 1024;
    sunucu = std::make_unique<Sunucu>(io, sa, *depo, kural, *hesaplar, s, &dosyalar);
    sunucu->baslat();
    // Needs the bound port, so it comes after baslat. The upload test expects returned file links
    // to start with this address. The io thread starts after this line, so no handler runs while
    // the server is still being set up.
    sunucu->genelAdresAyarla("http://127.0.0.1:" + std::to_string(sunucu->port()));
    is = std::thread([this] { io.run(); });
  }
  ~Calisan() {
    // Makes run() return even though the server still has work pending; without it the join below
    // could wait forever.
    io.stop();
    // Must finish before the members go: handlers use them, and destroying a std::thread that is
    // still joinable ends the program.
    is.join();
    // Comes after the join so that no handler is writing into the directory while it is removed.
    std::filesystem::remove_all(dizin);
  }

  // Opens a fresh connection, sends one request and blocks until the whole response is read.
  // Synchronous calls on a tcp_stream have no timeout, so a server that does not answer hangs the
  // test instead of failing it. It must not run on the server's io thread, which would then wait
  // for itself.
  http::response<http::string_body> istek(http::verb v, const std::string& hedef, const std::string& govde,
                                          const std::string& koken = "",
                                          std::vector<std::pair<std::string, std::string>> basliklar = {}) {
    boost::asio::io_context c;
    beast::tcp_stream s(c);
    s.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), sunucu->port()));
    http::request<http::string_body> r{v, hedef, 11};
    r.set(http::field::host, "127.0.0.1");
    // Without an argument the header is left out altogether, so the request looks like one from a
    // client that is not a browser page.
    if (!koken.empty()) r.set(http::field::origin, koken);
    r.set(http::field::content_type, "application/json");
    // set replaces a field of the same name, so a Content-Type passed by the caller overrides the
    // JSON one above. That is how the text/plain tests work.
    for (auto& [k, v] : basliklar) r.set(k, v);
    r.body() = govde;
    // Derives Content-Length from the body, so it has to follow the assignment.
    r.prepare_payload();
    http::write(s, r);
    beast::flat_buffer b;
    http::response<http::string_body> y;
    http::read(s, b, y);
    return y;
  }
};

}  // namespace

// An oversize message costs the sender an error reply, not the connection: the same socket is used
// for a further request afterwards.
TEST(Sunucu, AsiriBuyukIletiHataAlirBaglantiAcikKalir) {
  Calisan c(false);
  boost::asio::io_context io;
  websocket::stream<tcp::socket> ws(io);
  ws.next_layer().connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), c.sunucu->port()));
  ws.handshake("127.0.0.1", "/agac");
  beast::flat_buffer b;
  auto oku = [&] {
    // read appends to the buffer. Without clearing it, the second call would parse two JSON
    // documents glued together and throw.
    b.consume(b.size());
    ws.read(b);
    return json::parse(beast::buffers_to_string(b.data()));
  };
  // The server speaks first. This greeting has to be read off, or the next oku would return it in
  // place of the error reply.
  EXPECT_EQ(oku()["t"], "merhaba");
  ws.write(boost::asio::buffer(std::string(300 * 1024, 'x')));
  EXPECT_EQ(oku(), json::parse(R"({"t":"hata","hata":"buyuk"})"));
  // This socket has not signed in, so the read is refused. The refusal itself is the proof wanted
  // here: the message was received and handled after the oversize one.
  ws.write(boost::asio::buffer(std::string(R"({"t":"oku","n":1,"yol":"users/a"})")));
  EXPECT_EQ(oku()["hata"], "permission_denied");
  ws.close(websocket::close_code::normal);
}

TEST(Sunucu, YabanciKokenReddedilirUygulamaKokeniCorsAlir) {
  Calisan c(false);
  boost::asio::io_context io;
  websocket::stream<tcp::socket> ws(io);
  ws.next_layer().connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), c.sunucu->port()));
  // The decorator edits the upgrade request before it is sent, so it has to be installed before
  // the handshake.
  ws.set_option(websocket::stream_base::decorator(
      [](websocket::request_type& r) { r.set(http::field::origin, "https://kotu.example"); }));
  // Beast reports a declined upgrade as an exception from handshake.
  EXPECT_THROW(ws.handshake("127.0.0.1", "/agac"), boost::system::system_error);

  auto y = c.istek(http::verb::post, "/hesap/kayit", R"({"email":"a@ornek.com","password":"gizli-sifre"})",
                   "qvapp://localhost");
  EXPECT_EQ(y.result_int(), 200);
  EXPECT_EQ(y[http::field::access_control_allow_origin], "qvapp://localhost");
  // On plain HTTP the foreign origin shows in the missing header, and the status is left
  // unchecked. Looking up a field that is absent gives an empty string, which is what the next
  // check relies on.
  y = c.istek(http::verb::post, "/hesap/giris", R"({"email":"a@ornek.com","password":"gizli-sifre"})",
              "https://kotu.example");
  EXPECT_TRUE(y[http::field::access_control_allow_origin].empty());
  // 102400 spaces are no valid JSON either, so the 413 shows that size is judged before content.
  y = c.istek(http::verb::post, "/hesap/kayit", std::string(100 * 1024, ' '));
  EXPECT_EQ(y.result_int(), 413);
}

TEST(Sunucu, TestDenetimiYalnizcaBayraklaAcik) {
  {
    // The inner block ends this server before the second is built. Both use the same directory,
    // and the first destructor would otherwise delete it under the second.
    Calisan c(false);
    EXPECT_EQ(c.istek(http::verb::post, "/test/dogrula", R"({"email":"a@ornek.com"})").result_int(), 404);
  }
  Calisan c(true);
  c.istek(http::verb::post, "/hesap/kayit", R"({"email":"a@ornek.com","password":"gizli-sifre"})");
  auto y = c.istek(http::verb::post, "/test/dogrula", R"({"email":"a@ornek.com"})");
  EXPECT_EQ(json::parse(y.body())["tamam"], true);

  // The seed goes to the token's account, once; a second run keeps what is there.
  EXPECT_EQ(c.istek(http::verb::post, "/test/tohum", R"({"jeton":"sahte"})").result_int(), 401);
  // The sign-in supplies a real idToken for the seed calls, after the made-up one above was
  // refused with 401.
  auto g = c.istek(http::verb::post, "/hesap/giris", R"({"email":"a@ornek.com","password":"gizli-sifre"})");
  auto govde = json{{"jeton", json::parse(g.body())["idToken"]}}.dump();
  EXPECT_GT(json::parse(c.istek(http::verb::post, "/test/tohum", govde).body())["yazilan"].get<int>(), 0);
  EXPECT_EQ(json::parse(c.istek(http::verb::post, "/test/tohum", govde).body())["yazilan"], 0);

  // A document no rule lets anyone write; then removed. Only document paths are taken.
  auto belgeler = [&] {
    std::map<std::string, json> m;
    // Reads the store itself, not an HTTP route, so the checks see what was really written. It is
    // called after istek has returned, when the request is finished.
    for (auto& [y, v] : c.depo->belgeleriYukle()) m[y] = v;
    return m;
  };
  auto yaz = [&](const char* g) { return c.istek(http::verb::post, "/test/belge", g).result_int(); };
  EXPECT_EQ(yaz(R"({"yol":"serverInvites/d1","veri":{"targetUserId":"u"}})"), 200);
  // The whole document is compared, so a field added on the way in would fail too.
  EXPECT_EQ(belgeler()["serverInvites/d1"], json({{"targetUserId", "u"}}));
  EXPECT_EQ(yaz(R"({"yol":"serverInvites/d1","veri":null})"), 200);
  EXPECT_FALSE(belgeler().contains("serverInvites/d1"));
  // One segment and three segments name collections, not documents; an empty path and a missing
  // one name nothing; the last row has a good path but a number where an object or null belongs.
  for (const char* g : {R"({"yol":"serverInvites"})", R"({"yol":""})", R"({"yol":"a/b/c"})", R"({"veri":{}})",
                        R"({"yol":"a/b","veri":3})"})
    EXPECT_NE(yaz(g), 200) << g;
}

// Follows one upload from refusal cases to the returned link, then fetches it back whole, in part
// and out of range.
TEST(Sunucu, YuklemeSakliVeGeriVerilir) {
  Calisan c(false);
  auto k = c.istek(http::verb::post, "/hesap/kayit", R"({"email":"a@ornek.com","password":"gizli-sifre"})");
  auto jeton = "Bearer " + json::parse(k.body())["idToken"].get<std::string>();
  // The body is the raw file, and its type travels in X-File-Type. Content-Type stays at the JSON
  // default of istek.
  auto yukle = [&](const std::string& govde, std::vector<std::pair<std::string, std::string>> b) {
    return c.istek(http::verb::post, "/upload", govde, "qvapp://localhost", std::move(b));
  };
  // One row per reason to refuse: no token, a made-up token, an empty file, and 2000 bytes against
  // the limit of 1000. The error texts are compared word for word, so changing one in the server
  // means changing it here.
  struct D {
    std::string govde;
    std::vector<std::pair<std::string, std::string>> basliklar;
    unsigned durum;
    const char* hata;
  } redler[] = {
      {"veri", {{"X-File-Type", "image/png"}}, 401, "Oturum gerekli"},
      {"veri", {{"Authorization", "Bearer sahte"}}, 401, "Oturum gerekli"},
      {"", {{"Authorization", jeton}}, 400, "Dosya boş"},
      {std::string(2000, 'x'), {{"Authorization", jeton}}, 413, "Dosya çok büyük"},
  };
  for (auto& r : redler) {
    auto y = yukle(r.govde, r.basliklar);
    EXPECT_EQ(y.result_int(), r.durum);
    EXPECT_EQ(json::parse(y.body())["error"], r.hata);
  }
  // The body is 14 bytes long, which the range checks below count on: bytes 0 to 3 are "<svg",
  // byte 4 is the space and bytes 5 to 10 are "onload".
  auto y = yukle("<svg onload=x>", {{"Authorization", jeton}, {"X-File-Type", "image/svg+xml"}});
  ASSERT_EQ(y.result_int(), 200);
  EXPECT_EQ(y[http::field::access_control_allow_origin], "qvapp://localhost");
  auto url = json::parse(y.body())["url"].get<std::string>();
  auto taban = "http://127.0.0.1:" + std::to_string(c.sunucu->port());
  // rfind with start 0 is a prefix test. It is an ASSERT because the substr calls below cut off
  // exactly this prefix to get the path.
  ASSERT_EQ(url.rfind(taban + "/dosya/uploads/", 0), 0u);
  EXPECT_EQ(url.substr(url.size() - 4), ".bin");  // scripts never come back as a page
  // Fetched without a token: whoever has the link can read the file.
  auto geri = c.istek(http::verb::get, url.substr(taban.size()), "");
  EXPECT_EQ(geri.body(), "<svg onload=x>");
  EXPECT_EQ(geri[http::field::content_type], "application/octet-stream");
  // nosniff stops a browser from guessing a type from the content, which would undo the neutral
  // content type checked above.
  EXPECT_EQ(geri["X-Content-Type-Options"], "nosniff");
  // A player seeking asks for one range; it gets those bytes and their place in the file.
  auto parca = c.istek(http::verb::get, url.substr(taban.size()), "", "", {{"Range", "bytes=5-10"}});
  EXPECT_EQ(parca.result_int(), 206);
  EXPECT_EQ(parca.body(), "onload");
  EXPECT_EQ(parca[http::field::content_range], "bytes 5-10/14");
  // The last byte of a 14-byte file has index 13, so a range from 14 holds nothing. The 416 reply
  // carries the total size, with a star in place of the range.
  auto disarida = c.istek(http::verb::get, url.substr(taban.size()), "", "", {{"Range", "bytes=14-"}});
  EXPECT_EQ(disarida.result_int(), 416);
  EXPECT_EQ(disarida[http::field::content_range], "bytes */14");
  EXPECT_EQ(geri[http::field::accept_ranges], "bytes");
  // In turn: a path climbing out of the folder, a name too short, a file outside uploads, and a
  // name of 32 hex digits with an extension uploads do not get. They get the same 404, so the
  // reply does not tell which rule stopped them.
  for (const char* kotu : {"/dosya/uploads/../quvana.db", "/dosya/uploads/0123.png", "/dosya/imza.anahtar",
                           "/dosya/uploads/0123456789abcdef0123456789abcdef.html"})
    EXPECT_EQ(c.istek(http::verb::get, kotu, "").result_int(), 404) << kotu;
}

TEST(Sunucu, AralikBasligi) {
  // bas and son are both inclusive. For a suffix the start is size minus count: "bytes=-3" of 10
  // gives 7 to 9, and "bytes=-30" is clipped to 0 to 9. An empty file has no byte to offer, so
  // even "bytes=0-" cannot be met. The last row has more digits than 64 bits hold and counts as
  // malformed, so it neither wraps around nor gives 416.
  struct D {
    const char* baslik;
    std::size_t boyut;
    Aralik::Tur tur;
    std::size_t bas, son;
  } durumlar[] = {
      {"", 10, Aralik::Tamami, 0, 0},
      {"bytes=0-3", 10, Aralik::Parca, 0, 3},
      {"bytes=5-", 10, Aralik::Parca, 5, 9},
      {"bytes=5-100", 10, Aralik::Parca, 5, 9},   // an end past the file is cut to it
      {"bytes=-3", 10, Aralik::Parca, 7, 9},      // the last three bytes
      {"bytes=-30", 10, Aralik::Parca, 0, 9},
      {"bytes=10-", 10, Aralik::Karsilanamaz, 0, 0},
      {"bytes=-0", 10, Aralik::Karsilanamaz, 0, 0},
      {"bytes=0-", 0, Aralik::Karsilanamaz, 0, 0},
      {"bytes=3-2", 10, Aralik::Tamami, 0, 0},    // malformed ranges are ignored
      {"bytes=0-1,4-5", 10, Aralik::Tamami, 0, 0},
      {"bytes=a-3", 10, Aralik::Tamami, 0, 0},
      {"bytes=-", 10, Aralik::Tamami, 0, 0},
      {"items=0-3", 10, Aralik::Tamami, 0, 0},
      {"bytes=99999999999999999999999-", 10, Aralik::Tamami, 0, 0},
  };
  for (const auto& d : durumlar) {
    auto a = aralikCoz(d.baslik, d.boyut);
    EXPECT_EQ(a.tur, d.tur) << d.baslik;
    // The positions have a meaning for a partial range alone; the zeros in the other rows are
    // fillers and are not compared.
    if (d.tur == Aralik::Parca) {
      EXPECT_EQ(a.bas, d.bas) << d.baslik;
      EXPECT_EQ(a.son, d.son) << d.baslik;
    }
  }
}

TEST(Sunucu, GecitYollari) {
  Calisan c(false);
  // Set on the running server before the first /turn request, which then has to list exactly this
  // address.
  c.sunucu->stunAdresiAyarla("stun:127.0.0.1:3478");
  auto k = c.istek(http::verb::post, "/hesap/kayit", R"({"email":"a@ornek.com","password":"gizli-sifre"})");
  auto jeton = json::parse(k.body())["idToken"].get<std::string>();
  EXPECT_EQ(c.istek(http::verb::get, "/turn", "").result_int(), 401);
  auto t = c.istek(http::verb::get, "/turn", "", "", {{"Authorization", "Bearer " + jeton}});
  EXPECT_EQ(json::parse(t.body()), json::parse(R"({"iceServers":[{"urls":["stun:127.0.0.1:3478"]}]})"));
  EXPECT_EQ(c.istek(http::verb::post, "/destek/durum", R"({"jeton":"sahte"})").result_int(), 401);
  // The token goes in the JSON body here, whereas /turn and /gunluk take it from the Authorization
  // header. A new account starts at level 0 without a subscription.
  auto d = c.istek(http::verb::post, "/destek/durum", json{{"jeton", jeton}}.dump());
  EXPECT_EQ(json::parse(d.body()), json::parse(R"({"seviye":0,"abone":false})"));
  // This route answers without a token, unlike its neighbours here.
  EXPECT_EQ(c.istek(http::verb::post, "/studio/nabiz", R"({"tur":"baslangic"})").result_int(), 204);
  EXPECT_EQ(c.istek(http::verb::post, "/gunluk", "rapor", "", {{"Content-Type", "text/plain"}}).result_int(), 401);
  EXPECT_EQ(c.istek(http::verb::post, "/gunluk", "rapor", "",
                    {{"Content-Type", "text/plain"}, {"Authorization", "Bearer " + jeton}})
                .result_int(),
            204);
  // The free-entry check of profile fields.
  auto denet = [&](const json& g) { return c.istek(http::verb::post, "/denetim/girdi", g.dump()); };
  EXPECT_EQ(denet({{"jeton", "sahte"}, {"alan", "daw"}, {"metin", "x y"}}).result_int(), 401);
  // With a valid token, an unknown field name is a faulty request and gives 400. A bad text in a
  // known field is a normal verdict and gives 200, as the rows below show.
  EXPECT_EQ(denet({{"jeton", jeton}, {"alan", "kedi"}, {"metin", "x y"}}).result_int(), 400);
  // Outer blanks go and inner runs shrink to one space. "ç" is two bytes but one character and is
  // too short; 61 letters are one over the limit of 60; a tab inside the text is refused, not
  // turned into a space.
  for (auto [girdi, beklenen] : std::vector<std::pair<std::string, json>>{
           {"  Yeni   Çalgı ", {{"karar", "uygun"}, {"deger", "Yeni Çalgı"}}},
           {"ç", {{"karar", "red"}, {"sebep", "Çok kısa."}}},
           {std::string(61, 'a'), {{"karar", "red"}, {"sebep", "En fazla 60 karakter."}}},
           {"a\tb", {{"karar", "red"}, {"sebep", "Anlamlı bir ad yaz."}}}}) {
    auto y = denet({{"jeton", jeton}, {"alan", "daw"}, {"metin", girdi}});
    EXPECT_EQ(y.result_int(), 200);
    EXPECT_EQ(json::parse(y.body()), beklenen) << girdi;
  }
  // Guest listening needs a media server this backend does not have.
  EXPECT_EQ(c.istek(http::verb::post, "/sfu/misafir", R"({"davet":"x"})").result_int(), 404);
}

TEST(Sunucu, SohbetMesajiSilme) {
  // Accounts: owner, administrator, a moderator (role with the message right, position 2),
  // an equal moderator, the author and a plain member.
  std::map<std::string, std::string> uid, jeton;
  // The callback runs inside the constructor, before a server exists, so accounts are made by
  // calling hesaplar directly instead of over HTTP. uid and jeton are declared first because it
  // fills them by reference.
  Calisan c(false, [&](Calisan& c) {
    for (const char* ad : {"sahip", "yon", "mod", "esit", "yazar", "uye"}) {
      auto k = c.hesaplar->isle("kayit", {{"email", std::string(ad) + "@ornek.com"}, {"password", "gizli-sifre"}}, "");
      uid[ad] = k.govde["user"]["uid"];
      jeton[ad] = k.govde["idToken"];
    }
    // Rank decides together with the right: r1 holds the message right at position 2, r2 lacks it
    // at position 1. So mod may delete what yazar wrote (2 over 1) but not what esit wrote (2
    // against 2).
    json t = {{"ownerId", uid["sahip"]},
              {"admins", {uid["sahip"], uid["yon"]}},
              {"members", {uid["sahip"], uid["yon"], uid["mod"], uid["esit"], uid["yazar"], uid["uye"]}},
              {"channels", {{{"id", "t-chat"}, {"type", "text"}}}},
              {"roles",
               {{{"id", "r1"}, {"position", 2}, {"permissions", 4}, {"memberIds", {uid["mod"], uid["esit"]}}},
                {{"id", "r2"}, {"position", 1}, {"permissions", 2}, {"memberIds", {uid["yazar"]}}}}}};
    // A community of the author whose id makes a channel of t look like its own.
    t["channels"].push_back(json::object({{"id", "t-ch-7"}, {"type", "text"}}));
    t["channels"].push_back(json::object({{"id", "t-jam"}, {"type", "voice"}}));
    c.depo->belgeYaz("communities/t", t);
    // Room chat is stored under its community and channel. Text messages, written further down,
    // sit under the channel id alone, so their path does not say which community they belong to
    // and the server has to settle that.
    for (const char* m : {"v1", "v2"})
      c.depo->agacYaz({"voice_chat", "t", "t-jam", "messages", m}, {{"userId", uid["yazar"]}, {"content", m}});
    // The same channel id now appears in both communities, and the message in it is by a member of
    // t. Merely listing a channel, even one whose id starts with the community's own, must not
    // give the owner of t-ch power over it.
    c.depo->belgeYaz("communities/t-ch", json{{"ownerId", uid["yazar"]}, {"members", {uid["yazar"]}},
                                              {"channels", json::array({json::object({{"id", "t-ch-7"}, {"type", "text"}})})}});
    c.depo->agacYaz({"channels", "t-ch-7", "messages", "m7"}, {{"userId", uid["uye"]}, {"content", "m7"}});
    // One message for each deletion by mod, yazar, yon and sahip that is meant to succeed, since a
    // deleted one cannot serve twice.
    for (const char* m : {"m1", "m2", "m3", "m4"})
      c.depo->agacYaz({"channels", "t-chat", "messages", m}, {{"userId", uid["yazar"]}, {"content", m}});
    c.depo->agacYaz({"channels", "t-chat", "messages", "m5"}, {{"userId", uid["esit"]}, {"content", "m5"}});
    c.depo->agacYaz({"channels", "baska", "messages", "m6"}, {{"userId", uid["yazar"]}, {"content", "m6"}});
  });
  // The defaults cover the common case of a text channel in t; passing "ses" as the last argument
  // aims at the room chat instead.
  auto sil = [&](const std::string& kim, const char* kanal, const char* mesaj, const char* topluluk = "t", const char* tur = "kanal") {
    json g = {{"jeton", jeton[kim]}, {"topluluk", topluluk}, {"kanal", kanal}, {"mesaj", mesaj}, {"tur", tur}};
    return c.istek(http::verb::post, "/sohbet/sil", g.dump()).result_int();
  };
  // The rows share one store and run in order. m1 is refused to uye, then deleted by mod, then
  // gone, so moving a row changes the expected codes.
  struct D {
    const char* kim;
    const char* kanal;
    const char* mesaj;
    unsigned durum;
  } durumlar[] = {
      {"uye", "t-chat", "m1", 403},    // no right
      {"mod", "t-chat", "m5", 403},    // the right, but an equal rank
      {"esit", "t-chat", "m5", 204},   // own message
      {"mod", "t-chat", "m1", 204},    // right and a higher rank
      {"mod", "t-chat", "m1", 404},    // already gone
      {"yazar", "t-chat", "m2", 204},  // own message
      {"yon", "t-chat", "m3", 204},    // administrator
      {"sahip", "t-chat", "m4", 204},  // owner
      {"sahip", "baska", "m6", 404},   // a channel of no community of theirs
      {"sahip", "t-chat", "yok", 404},
  };
  for (const auto& d : durumlar) EXPECT_EQ(sil(d.kim, d.kanal, d.mesaj), d.durum) << d.kim << " " << d.mesaj;
  EXPECT_EQ(sil("yazar", "t-ch-7", "m7", "t-ch"), 403);  // owner of a community that only lists it
  // Even the owner gets 400: a slash in an id would add a level to the path the message is looked
  // up by.
  EXPECT_EQ(sil("sahip", "t-chat", "a/b"), 400);
  // a voice channel's room chat
  EXPECT_EQ(sil("uye", "t-jam", "v1", "t", "ses"), 403);
  EXPECT_EQ(sil("yon", "t-jam", "v1", "t", "ses"), 204);
  EXPECT_EQ(sil("yon", "t-jam", "v1", "t", "ses"), 404);
  EXPECT_EQ(sil("yon", "t-jam", "v2", "t-ch", "ses"), 404);  // not a channel of that community
  EXPECT_EQ(sil("yon", "t-jam", "v2", "t", "bilinmeyen"), 400);
  // Channel and message are missing here too, yet the answer is 401 and not 400, so the token is
  // checked before the other fields.
  EXPECT_EQ(c.istek(http::verb::post, "/sohbet/sil", R"({"jeton":"sahte","topluluk":"t"})").result_int(), 401);
}

TEST(Sunucu, SesKanaliTasimaVeSestenAtma) {
  // Accounts: owner, a mover (role with the move right, position 2), an equal mover, a
  // plain member, and an outsider who owns a community listing the owner's voice room.
  std::map<std::string, std::string> uid, jeton;
  Calisan c(false, [&](Calisan& c) {
    for (const char* ad : {"sahip", "tasiyici", "esit", "uye", "disari"}) {
      auto k = c.hesaplar->isle("kayit", {{"email", std::string(ad) + "@ornek.com"}, {"password", "gizli-sifre"}}, "");
      uid[ad] = k.govde["user"]["uid"];
      jeton[ad] = k.govde["idToken"];
    }
    json kanallar = json::parse(R"([{"id":"t-chat","type":"text"},{"id":"t-jam","name":"Jam Odası","type":"voice"},
                                    {"id":"t-ch-2","name":"Prova","type":"voice"}])");
    // r1 carries the move right at position 2 and is held by both tasiyici and esit, which sets up
    // the equal rank case. The member uye has no role at all.
    c.depo->belgeYaz("communities/t", json{{"ownerId", uid["sahip"]},
                                           {"admins", {uid["sahip"]}},
                                           {"members", {uid["sahip"], uid["tasiyici"], uid["esit"], uid["uye"]}},
                                           {"channels", kanallar},
                                           {"roles", {{{"id", "r1"}, {"position", 2}, {"permissions", 128},
                                                       {"memberIds", {uid["tasiyici"], uid["esit"]}}}}}});
    c.depo->belgeYaz("communities/d", json{{"ownerId", uid["disari"]}, {"members", {uid["disari"], uid["uye"]}},
                                           {"channels", json::parse(R"([{"id":"t-jam","type":"voice"}])")}});
    c.depo->belgeYaz("users/" + uid["tasiyici"], json{{"fullName", "Ayşe Taşıyıcı"}});
    // The member gets one peer in each voice room, p-t-jam and p-t-ch-2, which makes the later
    // count of 2. The owner's peer beside it must survive the removal.
    for (const char* oda : {"t-jam", "t-ch-2"}) {
      c.depo->agacYaz({"rooms", oda, "voice_peers", std::string("p-") + oda}, {{"accountId", uid["uye"]}});
      c.depo->agacYaz({"rooms", oda, "voice_peers", "p-sahip"}, {{"accountId", uid["sahip"]}});
    }
    // The member's registration and address, and what an outsider left behind in the room.
    c.depo->agacYaz({"rooms", "t-jam", "ses_hesaplari", uid["uye"]}, "p-t-jam");
    // Addresses are keyed by peer id, while the registration above is keyed by account and holds
    // the peer id. Clearing a person out therefore has to follow both keys.
    c.depo->agacYaz({"rooms", "t-jam", "udp_adres", "p-t-jam"}, {{"accountId", uid["uye"]}});
    c.depo->agacYaz({"rooms", "t-jam", "voice_peers", "p-disari"}, {{"accountId", uid["disari"]}});
    c.depo->agacYaz({"rooms", "t-jam", "ses_hesaplari", uid["disari"]}, "p-disari");
    c.depo->agacYaz({"rooms", "t-jam", "udp_adres", "p-disari"}, {{"accountId", uid["disari"]}});
    c.depo->agacYaz({"rooms", "t-jam", "signals", "p-disari_to_p-sahip"}, {{"offer", {{"sdp", "v=0"}}}});
  });
  // hedef is one of the names above, or is sent as it stands if unknown. A null kanal leaves the
  // field out, and the server then takes the person out of voice instead of moving them.
  auto tasi = [&](const std::string& kim, const std::string& hedef, const char* kanal, const char* cid = "t") {
    json g = {{"jeton", jeton[kim]}, {"topluluk", cid}, {"hedef", uid.count(hedef) ? uid[hedef] : hedef}};
    if (kanal) g["kanal"] = kanal;
    return c.istek(http::verb::post, "/ses/tasi", g.dump());
  };
  auto agac = [&] { return c.depo->agacYukle(); };
  struct D {
    const char* kim;
    const char* hedef;
    const char* kanal;
    unsigned durum;
  } durumlar[] = {
      {"uye", "esit", "t-ch-2", 403},        // no right
      {"tasiyici", "esit", "t-ch-2", 403},   // the right, but an equal rank
      {"tasiyici", "sahip", "t-ch-2", 403},  // nobody acts on the owner
      {"tasiyici", "uye", "t-chat", 404},    // a text channel
      {"tasiyici", "uye", "baska", 404},     // not a channel of the community
      {"tasiyici", "disari", "t-jam", 404},  // not a member
      {"tasiyici", "uye", "a/b", 400},
      {"disari", "uye", "t-jam", 403},       // not theirs
  };
  for (const auto& d : durumlar) EXPECT_EQ(tasi(d.kim, d.hedef, d.kanal).result_int(), d.durum) << d.kim << " " << d.kanal;
  // None of the refused requests may leave a trace; the branch does not exist until the first
  // order is written.
  EXPECT_FALSE(agac().contains("voice_moves"));
  // The outsider's community lists t-jam, yet cannot move its own member into it.
  EXPECT_EQ(tasi("disari", "uye", "t-jam", "d").result_int(), 403);

  ASSERT_EQ(tasi("tasiyici", "uye", "t-ch-2").result_int(), 204);
  // Orders are filed under the uid of the person moved. agac returns a copy, so indexing a missing
  // key just yields null here and fails the checks below without touching the store.
  json emir = agac()["voice_moves"][uid["uye"]];
  EXPECT_EQ(emir["channelId"], "t-ch-2");
  EXPECT_EQ(emir["channelName"], "Prova");
  EXPECT_EQ(emir["by"], "Ayşe Taşıyıcı");  // the mover's profile, not the request
  // The bound is about 1.7 trillion, which a time in milliseconds passes and one in seconds would
  // not.
  EXPECT_GT(emir["at"].get<std::int64_t>(), 1'700'000'000'000);

  // Out of voice: every entry of the member in the community's voice rooms goes, no one else's.
  auto y = tasi("tasiyici", "uye", nullptr);
  ASSERT_EQ(y.result_int(), 200);
  EXPECT_EQ(json::parse(y.body())["cikarilan"], 2);
  json a = agac();
  // The removal order took the place of the earlier move order under the same key.
  EXPECT_EQ(a["voice_moves"][uid["uye"]]["cikar"], true);
  for (const char* oda : {"t-jam", "t-ch-2"}) {
    EXPECT_FALSE(a["rooms"][oda]["voice_peers"].contains(std::string("p-") + oda)) << oda;
    EXPECT_TRUE(a["rooms"][oda]["voice_peers"].contains("p-sahip")) << oda;
  }
  EXPECT_FALSE(a["rooms"]["t-jam"]["ses_hesaplari"].contains(uid["uye"]));
  EXPECT_FALSE(a["rooms"]["t-jam"]["udp_adres"].contains("p-t-jam"));
  // Repeating the removal is no error: nothing is left to take out, so the answer is again 200
  // with a count of 0.
  y = tasi("sahip", "uye", nullptr);
  ASSERT_EQ(y.result_int(), 200);
  EXPECT_EQ(json::parse(y.body())["cikarilan"], 0);
  // Somebody who is no member is taken out of voice all the same, with all it left behind.
  EXPECT_EQ(tasi("uye", "disari", nullptr).result_int(), 403);
  y = tasi("sahip", "disari", nullptr);
  ASSERT_EQ(y.result_int(), 200);
  EXPECT_EQ(json::parse(y.body())["cikarilan"], 1);
  a = agac()["rooms"]["t-jam"];
  EXPECT_FALSE(a["voice_peers"].contains("p-disari"));
  // The whole branch is gone, not just the entry. The member's registration went earlier and the
  // outsider's was the last one, and a branch without children disappears from the tree.
  EXPECT_FALSE(a.contains("ses_hesaplari"));
  EXPECT_FALSE(a.contains("udp_adres"));
  EXPECT_FALSE(a.contains("signals"));
  EXPECT_EQ(c.istek(http::verb::post, "/ses/tasi", R"({"jeton":"sahte","topluluk":"t"})").result_int(), 401);
}

// A sign-in waiting on its password check holds up no other request.
TEST(Sunucu, ParolaBeklerkenDigerIsteklerYanitlanir) {
  Calisan c(false);
  // The account is made before the runner below is replaced, so the sign-in is the job that
  // reaches it. A further job would assign to isci while it is still joinable, which ends the
  // program.
  ASSERT_EQ(c.istek(http::verb::post, "/hesap/kayit", R"({"email":"a@ornek.com","password":"gizli-sifre"})")
                .result_int(),
            200);
  std::promise<void> birak;
  // A shared future can be copied into the thread's lambda; a plain one cannot.
  auto bekle = birak.get_future().share();
  std::thread isci;
  // Stands in for the usual runner. The heavy part waits on another thread until the test opens
  // the gate, and the follow-up is posted back to io so that it runs on the server thread like
  // other handlers.
  c.hesaplar->calistiriciAyarla([&](std::function<void()> agir, std::function<void()> sonra) {
    isci = std::thread([&c, bekle, agir = std::move(agir), sonra = std::move(sonra)]() mutable {
      bekle.wait();
      agir();
      boost::asio::post(c.io, std::move(sonra));
    });
  });
  // istek would block until the answer comes, so the request is written by hand here and its
  // response read after the gate is opened.
  boost::asio::io_context ic;
  beast::tcp_stream s(ic);
  s.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), c.sunucu->port()));
  http::request<http::string_body> r{http::verb::post, "/hesap/giris", 11};
  r.set(http::field::host, "127.0.0.1");
  r.set(http::field::content_type, "application/json");
  r.body() = R"({"email":"a@ornek.com","password":"gizli-sifre"})";
  r.prepare_payload();
  http::write(s, r);
  EXPECT_EQ(c.istek(http::verb::get, "/saglik", "").result_int(), 200);
  birak.set_value();
  beast::flat_buffer b;
  http::response<http::string_body> y;
  http::read(s, b, y);
  EXPECT_EQ(y.result_int(), 200);
  EXPECT_TRUE(json::parse(y.body()).contains("idToken"));
  // Had the password been checked directly on the server thread, the replies above would still
  // have been right. A started thread is the proof that the runner was used.
  ASSERT_TRUE(isci.joinable());  // the check went through the calistirici
  isci.join();
}

TEST(Turn, ImzaHmacSha1Base64) {
  // RFC 2202 case 2, and a user name in the REST form.
  EXPECT_EQ(turnImzasi("Jefe", "what do ya want for nothing?"), "7/zfauXrL6LSdBbV8YTfnCWafHk=");
  EXPECT_EQ(turnImzasi("gizli", "1800086400:kullanici"), "LvpZMMdt6IEtNVdwfE0dvEdCobA=");
}

TEST(Sunucu, TurnKimligiVeOlcumKaydi) {
  Calisan c(false);
  // Placed inside the fixture's directory, so its destructor removes the records as well.
  c.sunucu->kayitDiziniAyarla(c.dizin + "/kayitlar");
  auto k = c.istek(http::verb::post, "/hesap/kayit", R"({"email":"t@ornek.com","password":"gizli-sifre"})");
  auto govde = json::parse(k.body());
  auto idj = govde["idToken"].get<std::string>();
  auto uid = govde["user"]["uid"].get<std::string>();
  auto turnAl = [&] {
    auto y = c.istek(http::verb::get, "/turn", "", "", {{"Authorization", "Bearer " + idj}});
    EXPECT_EQ(y.result_int(), 200);
    return json::parse(y.body())["iceServers"];
  };
  // Without a TURN server only the STUN responder (none in this test) is listed.
  EXPECT_EQ(turnAl(), json::array());
  EXPECT_EQ(c.istek(http::verb::get, "/turn", "").result_int(), 401);

  // Address, shared secret and lifetime in seconds. Set on the running server, it takes effect
  // from the next /turn request.
  c.sunucu->turnAyarla({"127.0.0.1:3480", "ortak-sir-0123456789", 600});
  auto s = turnAl();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]["urls"], json::array({"turn:127.0.0.1:3480?transport=udp"}));
  // The user name is the expiry time in seconds, a colon and the uid, so it carries everything the
  // signature covers.
  auto ad = s[0]["username"].get<std::string>();
  auto iki = ad.find(':');
  ASSERT_NE(iki, std::string::npos);
  EXPECT_EQ(ad.substr(iki + 1), uid);
  auto bitis = std::stoll(ad.substr(0, iki));
  // Taken after the reply, so a second ticking over in between cannot push the expiry past simdi +
  // 600.
  auto simdi = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_GT(bitis, simdi);
  EXPECT_LE(bitis, simdi + 600);
  // Recomputed over the full user name. Whoever knows the shared secret can check a ticket this
  // way without asking this server.
  EXPECT_EQ(s[0]["credential"], turnImzasi("ortak-sir-0123456789", ad));

  // The visit summary: text/plain {jeton, kayit}; the record alone is kept.
  auto olcum = [&](const std::string& g, const char* tur = "text/plain") {
    return c.istek(http::verb::post, "/olcum", g, "", {{"Content-Type", tur}}).result_int();
  };
  EXPECT_EQ(olcum(R"({"jeton":"sahte","kayit":{"v":1}})"), 401);
  EXPECT_EQ(olcum(json{{"jeton", idj}, {"kayit", 5}}.dump()), 400);
  // The body is a good one, so the 415 comes from the content type alone.
  EXPECT_EQ(olcum(json{{"jeton", idj}, {"kayit", {{"v", 1}}}}.dump(), "text/html"), 415);
  EXPECT_EQ(olcum(json{{"jeton", idj}, {"kayit", {{"v", 1}, {"oturum", "abc"}}}}.dump()), 204);
  std::vector<std::string> kayitlar;
  // The three refused calls above must have left nothing behind: one file, holding one JSON
  // document.
  for (auto& e : std::filesystem::directory_iterator(c.dizin + "/kayitlar/olcum")) {
    std::ifstream f(e.path());
    kayitlar.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  ASSERT_EQ(kayitlar.size(), 1u);
  EXPECT_EQ(json::parse(kayitlar[0]), json::parse(R"({"v":1,"oturum":"abc"})"));
}

// The health route answers global administrators only; others are refused at the server.
TEST(Sunucu, SistemDurumuYalnizYoneticiye) {
  std::string yonetici, uye;
  std::map<std::string, std::string> jeton;
  Calisan c(false, [&](Calisan& c) {
    for (const char* ad : {"yonetici", "uye"}) {
      auto k = c.hesaplar->isle("kayit", {{"email", std::string(ad) + "@ornek.com"}, {"password", "gizli-sifre"}}, "");
      jeton[ad] = k.govde["idToken"];
      // The right to see the health data comes from this flag in the user's document; the two
      // accounts differ in nothing else but their names.
      c.depo->belgeYaz("users/" + k.govde["user"]["uid"].get<std::string>(),
                       json{{"username", ad}, {"isGlobalAdmin", std::string(ad) == "yonetici"}});
    }
    // Three people in one room make three pairs, 3 * 2 / 2, which is the cift value expected
    // below.
    c.depo->agacYaz({"rooms", "oda1", "voice_peers"}, {{"p1", {{"accountId", "a"}}}, {"p2", {{"accountId", "b"}}}, {"p3", {{"accountId", "c"}}}});
  });
  auto sor = [&](const std::string& govde) {
    return c.istek(http::verb::post, "/sistem/durum", govde, "", {{"Content-Type", "text/plain"}});
  };
  EXPECT_EQ(sor(R"({"jeton":"sahte"})").result_int(), 401);
  EXPECT_EQ(sor(json{{"jeton", jeton["uye"]}}.dump()).result_int(), 403);
  auto y = sor(json{{"jeton", jeton["yonetici"]}}.dump());
  ASSERT_EQ(y.result_int(), 200);
  auto d = json::parse(y.body());
  ASSERT_EQ(d["sunucular"].size(), 1u);
  EXPECT_EQ(d["sunucular"][0]["yasMs"], 0);
  EXPECT_GT(d["sunucular"][0]["kayit"]["sistem"]["bellek"]["toplam"].get<double>(), 0);
  EXPECT_EQ(d["odalar"]["toplam"], json::parse(R"({"kisi":3,"oda":1,"cift":3,"akis":0})"));
  // Statistics this backend does not keep are "not enabled" for everyone.
  EXPECT_EQ(c.istek(http::verb::post, "/studio/istatistik", json{{"jeton", jeton["yonetici"]}}.dump(), "",
                    {{"Content-Type", "text/plain"}}).result_int(),
            404);
}

namespace {

// The media server's administration side, as a room of records.
struct SahteMedya : gorusme::MedyaSunucusu {
  // Room name, then identity, then participant. Indexing creates a missing room, so merely asking
  // for its participants leaves an empty entry. The tests read and change this map directly
  // between requests.
  std::map<std::string, std::map<std::string, gorusme::Katilimci>> odalar;
  std::vector<std::string> kapananlar;
  std::string adres() const override { return "wss://medya.test"; }
  // Enters the participant as soon as the ticket is issued, as if they had connected at once, so
  // no media client is needed.
  std::string bilet(const std::string& oda, const gorusme::Katilimci& k) override {
    odalar[oda][k.kimlik] = k;
    return "bilet-" + k.kimlik;
  }
  std::vector<gorusme::Katilimci> katilimcilar(const std::string& oda) override {
    std::vector<gorusme::Katilimci> v;
    for (auto& [_, k] : odalar[oda]) v.push_back(k);
    return v;
  }
  // Replaces the whole record, and reports false without adding anybody if the identity is not in
  // the room.
  bool guncelle(const std::string& oda, const gorusme::Katilimci& k) override {
    if (!odalar[oda].count(k.kimlik)) return false;
    odalar[oda][k.kimlik] = k;
    return true;
  }
  bool cikar(const std::string& oda, const std::string& kimlik) override { return odalar[oda].erase(kimlik) > 0; }
  // The name is noted even if the room was unknown, so the test can compare exactly which rooms
  // were closed and how often.
  void odaKapat(const std::string& oda) override {
    odalar.erase(oda);
    kapananlar.push_back(oda);
  }
};

}  // namespace

TEST(Gorusme, KodVeAdKurallari) {
  // A code is ten characters long in either case; nine and eleven fail. The other refused rows
  // have the right length but contain characters that are easily confused, such as 1, l, 0 and O.
  for (auto [kod, gecerli] : std::vector<std::pair<const char*, bool>>{
           {"ABCDEFGHJK", true}, {"abcdefghjk", true}, {"ABCDEFGHI1", false}, {"ABCDEFGHJ", false},
           {"ABCDEFGHJKL", false}, {"ABCDEFGHJl", false}, {"ABCDEFGHJ0", false}, {"ABCDEFGHJO", false}})
    EXPECT_EQ(gorusme::kodGecerli(kod), gecerli) << kod;
  // The limit of 40 counts characters and is followed by a trim: 39 letters, a space and "ğ" are
  // cut after the space, which then goes too, leaving 39. A zero-width space becomes an ordinary
  // one and an invalid byte becomes U+FFFD. That literal is split because the hex escape would
  // otherwise swallow the "a".
  for (auto [ad, temiz] : std::vector<std::pair<std::string, std::string>>{
           {"  Ayşe \t\n Yılmaz ", "Ayşe Yılmaz"},
           {"A\u200Bli", "A li"},
           {std::string(45, 'x'), std::string(40, 'x')},
           {std::string(39, 'x') + " ğ", std::string(39, 'x')},
           {"\x01\x02", ""},
           {"\xff" "a", "\uFFFD" "a"}})
    EXPECT_EQ(gorusme::adTemizle(ad), temiz) << ad;
}

// The teacher's code, the guests' tickets and the teacher's rights, route by route.
TEST(Gorusme, KapiYollari) {
  std::map<std::string, std::string> jeton;
  Calisan c(false, [&](Calisan& c) {
    for (const char* ad : {"ogretmen", "baska"})
      jeton[ad] = c.hesaplar->isle("kayit", {{"email", std::string(ad) + "@ornek.com"}, {"password", "gizli-sifre"}}, "")
                      .govde["idToken"];
  });
  // Returns status and body as a pair, so one comparison checks both. Parsing without exceptions
  // turns a body that is no JSON into a discarded value, which then fails the comparison instead
  // of ending the test.
  auto sor = [&](const std::string& yol, json govde) {
    auto y = c.istek(http::verb::post, "/gorusme/" + yol, govde.dump());
    return std::pair{y.result_int(), json::parse(y.body(), nullptr, false)};
  };
  auto hata = [](const char* h) { return json{{"hata", h}}; };

  // Without a media server: codes work, tickets and the room's rights say "sfu-yok".
  EXPECT_EQ(sor("benim", {{"jeton", "sahte"}, {"ad", "A"}}), std::pair(401u, hata("yetki")));
  auto [d1, benim] = sor("benim", {{"jeton", jeton["ogretmen"]}, {"ad", "  Ayşe   Hoca "}});
  ASSERT_EQ(d1, 200u);
  auto kod = benim["kod"].get<std::string>();
  EXPECT_TRUE(gorusme::kodGecerli(kod));
  EXPECT_EQ(benim["ad"], "Ayşe Hoca");
  // Asking again returns the existing code, so links already handed out keep working until yenile
  // is called.
  EXPECT_EQ(sor("benim", {{"jeton", jeton["ogretmen"]}, {"ad", "Ayşe Hoca"}}).second["kod"], kod);  // stays the same
  EXPECT_EQ(sor("bilgi", {{"kod", kod}}), std::pair(200u, json{{"ad", "Ayşe Hoca"}}));
  // A well-formed code nobody owns, a malformed one and an empty one give the same answer, so a
  // caller cannot tell them apart.
  for (const char* kotu : {"ABCDEFGHJK", "ABCDEFGHI1", ""})
    EXPECT_EQ(sor("bilgi", {{"kod", kotu}}), std::pair(404u, hata("yok"))) << kotu;
  EXPECT_EQ(sor("bilet", {{"kod", kod}, {"ad", "Can"}}), std::pair(404u, hata("sfu-yok")));
  for (const char* y : {"sahip-bilet", "al", "reddet", "cikar", "bitir"})
    EXPECT_EQ(sor(y, {{"jeton", jeton["ogretmen"]}, {"kimlik", "konuk-x"}}), std::pair(404u, hata("sfu-yok"))) << y;

  // A new code: the old link stops working.
  auto yeni = sor("yenile", {{"jeton", jeton["ogretmen"]}}).second["kod"].get<std::string>();
  EXPECT_NE(yeni, kod);
  EXPECT_EQ(sor("bilgi", {{"kod", kod}}).first, 404u);
  EXPECT_EQ(sor("bilgi", {{"kod", yeni}}).first, 200u);

  // The test keeps its own pointer next to the server's, to look into the rooms after each
  // request.
  auto medya = std::make_shared<SahteMedya>();
  c.sunucu->medyaSunucusuAyarla(medya);
  auto [d2, sahip] = sor("sahip-bilet", {{"jeton", jeton["ogretmen"]}});
  ASSERT_EQ(d2, 200u);
  auto oda = sahip["oda"].get<std::string>();
  EXPECT_TRUE(sahip["kimlik"].get<std::string>().starts_with("ogretmen-"));
  EXPECT_EQ(sahip["adres"], "wss://medya.test");
  // Asks for a guest ticket and returns the identity the server made up, or an empty string after
  // a failed check.
  auto konuk = [&](const char* ad) {
    auto [d, b] = sor("bilet", {{"kod", yeni}, {"ad", ad}});
    EXPECT_EQ(d, 200u) << ad;
    return b.value("kimlik", std::string());
  };
  auto can = konuk("Can"), ece = konuk("Ece"), ali = konuk("Ali");
  // A new guest waits: they are in the room, but may not publish until the teacher lets them in
  // with "al".
  EXPECT_EQ(medya->odalar[oda][can].metadata["rol"], "bekleyen");
  EXPECT_FALSE(medya->odalar[oda][can].yayin);

  // The rows run in order on the same room. The first "al" turns Can from waiting to guest, which
  // is why the second gives 409, and Ali cannot be let in once removed.
  struct D {
    const char* yol;
    std::string kim, kimlik;
    unsigned durum;
    json govde;
  } durumlar[] = {
      {"al", "baska", can, 404, hata("yok")},  // another teacher's guest is not in their room
      {"al", "ogretmen", can, 200, json::object()},
      {"al", "ogretmen", can, 409, hata("iceride")},
      {"al", "ogretmen", sahip["kimlik"], 404, hata("yok")},  // the teacher is no guest
      {"reddet", "ogretmen", ece, 200, json::object()},
      {"cikar", "ogretmen", ali, 200, json::object()},
      {"al", "ogretmen", ali, 404, hata("yok")},
      {"al", "ogretmen", "konuk-yok", 404, hata("yok")},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(sor(d.yol, {{"jeton", jeton[d.kim]}, {"kimlik", d.kimlik}}), std::pair(d.durum, d.govde))
        << d.yol << " " << d.kimlik;
  EXPECT_EQ(medya->odalar[oda][can].metadata["rol"], "konuk");
  EXPECT_TRUE(medya->odalar[oda][can].yayin);
  // Turning a guest down leaves them in the room with a new role, while "cikar" takes the entry
  // out.
  EXPECT_EQ(medya->odalar[oda][ece].metadata["rol"], "reddedildi");

  // The removed guest is kept out of this link until the teacher lifts it.
  EXPECT_EQ(sor("bilet", {{"kod", yeni}, {"ad", "ali"}}), std::pair(403u, hata("cikarildi")));
  EXPECT_EQ(sor("affet", {{"jeton", jeton["ogretmen"]}, {"kimlik", ali}}).first, 200u);
  // The check is inside konuk, which expects 200; the identity is not needed.
  konuk("Ali");

  // Full room: guests inside up to the limit.
  for (std::size_t i = 1; i < gorusme::Kapi::kEnCokKonuk; ++i) {
    // Can is already inside as a guest, so counting from 1 brings the number of guests exactly to
    // the limit. Ece, turned down, and Ali, waiting again, do not have that role.
    auto k = "konuk-dolu" + std::to_string(i);
    medya->odalar[oda][k] = {k, "D", {{"rol", "konuk"}}, true};
  }
  EXPECT_EQ(sor("al", {{"jeton", jeton["ogretmen"]}, {"kimlik", ece}}), std::pair(503u, hata("dolu")));

  // Ticket asks per link and minute are bounded.
  unsigned son = 0;
  // The earlier tickets for this link count as well, so this many further requests are sure to go
  // over the bound within the minute; son keeps the last status.
  for (std::size_t i = 0; i < gorusme::Kapi::kDakikadaBilet; ++i) son = sor("bilet", {{"kod", yeni}, {"ad", "Çok"}}).first;
  EXPECT_EQ(son, 429u);
  EXPECT_EQ(sor("bilet", {{"kod", yeni}, {"ad", "Çok"}}).second, hata("sik"));

  EXPECT_EQ(sor("bitir", {{"jeton", jeton["ogretmen"]}}).first, 200u);
  // Exactly one entry: no earlier step closed the room, and "bitir" closed it once.
  EXPECT_EQ(medya->kapananlar, std::vector<std::string>{oda});
}

// The coach: a bearer token, a comment in the reply shape, the notes-less take refused,
// an oversize body (the audio excerpt) refused with 413 so the page asks again without it.
TEST(Kulak, KocYorumu) {
  Calisan c(false);
  auto k = c.istek(http::verb::post, "/hesap/kayit", R"({"email":"a@ornek.com","password":"gizli-sifre"})");
  auto jeton = "Bearer " + json::parse(k.body())["idToken"].get<std::string>();
  auto sor = [&](const json& g, const std::string& yetki) {
    auto y = c.istek(http::verb::post, "/kulak", g.dump(), "", {{"Authorization", yetki}});
    return std::pair{y.result_int(), json::parse(y.body(), nullptr, false)};
  };
  // The negative egilimSent means the notes sit 19 cents low on average, which the first exercise
  // in the reply has to name.
  json olcum = {{"surum", 1},
                {"notaSayisi", 9},
                {"perde", {{"belirginOlmayanOran", 0.55}, {"ortalamaMutlakSent", 21}, {"egilimSent", -19}, {"kararlilikMedyan", 9}}}};
  EXPECT_EQ(sor({{"olcum", olcum}}, "Bearer sahte").first, 401u);
  auto [d, g] = sor({{"karakter", "standart"}, {"olcum", olcum}, {"kalite", "standart"}}, jeton);
  ASSERT_EQ(d, 200u);
  // 19 left after the first comment means 20 in total. The loop at the end asks 19 more times, so
  // the request after it meets the used-up quota and gets 429.
  EXPECT_EQ(g["kalan"], 19);
  EXPECT_EQ(g["ifadeDurumu"], "kapali");
  EXPECT_EQ(g["yanit"]["guven"], "yuksek");
  EXPECT_EQ(g["yanit"]["calisilacaklar"][0]["baslik"], "Pes kalma eğilimi");
  // size() counts bytes, so Turkish letters weigh double against the 600.
  EXPECT_LE(g["yanit"]["ozet"].get<std::string>().size(), 600u);
  EXPECT_EQ(sor({{"olcum", {{"notaSayisi", 0}}}}, jeton), std::pair(422u, json{{"kod", "nota_yok"}}));
  EXPECT_EQ(sor({{"olcum", olcum}, {"ses", std::string(100 * 1024, 'A')}}, jeton).first, 413u);
  for (int i = 0; i < 19; ++i) sor({{"olcum", olcum}}, jeton);
  EXPECT_EQ(sor({{"olcum", olcum}}, jeton), std::pair(429u, json{{"kod", "kota"}}));
}

TEST(Sunucu, ConnectIndirmeBaglantisiSaklanmayanYonlendirme) {
  auto kok = std::filesystem::temp_directory_path() / ("quvana-connect-" + std::to_string(::getpid()));
  std::filesystem::create_directories(kok / "connect" / "guncelleme");
  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // server looks for it.
  std::ofstream(kok / "connect" / "guncelleme" / "QuvanaConnect_Kurulum_3.0.1.exe") << "kurulum";
  std::ofstream(kok / "connect" / "guncelleme" / "paket.json") << R"({"dosya":"QuvanaConnect_Kurulum_3.0.1.exe"})";
  {
    // The callback passes the folder on before the settings are copied. The enclosing block stops
    // the server before the folder is removed at the end.
    Calisan c(false, [&](Calisan& k) { k.guncelleme_dizini = kok.string(); });
    auto y = c.istek(http::verb::get, "/connect/indir.php", "");
    EXPECT_EQ(y.result_int(), 302);
    EXPECT_EQ(y[http::field::cache_control], "no-store");
    EXPECT_EQ(y[http::field::location], "/connect/guncelleme/QuvanaConnect_Kurulum_3.0.1.exe");
    // Follows the redirect itself, which proves that the target is really served and not just
    // named.
    auto dosya = c.istek(http::verb::get, std::string(y[http::field::location]), "");
    EXPECT_EQ(dosya.result_int(), 200);
    EXPECT_EQ(dosya.body(), "kurulum");
    // Broken while the server is running. The changed answer below shows that the file is read
    // again for the request, not remembered from the first one, and that an unreadable one leads
    // to a fixed download path instead of an error.
    std::ofstream(kok / "connect" / "guncelleme" / "paket.json") << "bozuk";
    y = c.istek(http::verb::get, "/connect/indir.php", "");
    EXPECT_EQ(y.result_int(), 302);
    // The fallback must not be stored either, or a client could hold on to it after paket.json is
    // whole again.
    EXPECT_EQ(y[http::field::cache_control], "no-store");
    EXPECT_EQ(y[http::field::location], "/downloads/QuvanaConnect_Kurulum.exe");
  }
  std::filesystem::remove_all(kok);
}
