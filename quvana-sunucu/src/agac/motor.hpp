// The tree database's protocol: one JSON message per WebSocket frame, applied to the
// in-memory tree (persisted through Depo) under the access rules. Sockets stay outside:
// the network layer feeds messages in and sends what comes out through Gonder.
//
// Client -> server, each with a request number "n" answered by {"t":"cevap","n",...}:
//   {"t":"yetki","jeton":id token or null}
//   {"t":"oku","yol","sorgu"?}          -> "deger"
//   {"t":"yaz","yol","deger"}
//   {"t":"guncelle","yol","degerler":{relative path: value}}
//   {"t":"dinle","d":listener id,"yol","sorgu"?}  then {"t":"olay","d","deger"} on each change
//   {"t":"birak","d"}
//   {"t":"kopunca","yol","islem":"yaz"|"guncelle"|"sil"|"iptal","deger"|"degerler"}
//   {"t":"islem","yol","onceki","deger"} (compare and set; "degisti" with "guncel" on a mismatch)
// Documents over the same socket:
//   {"t":"belge_oku","yol"}                        -> "deger" (fields or null)
//   {"t":"belge_yaz","yazilar":[{"yol","tur":"koy"|"birlestir"|"guncelle"|"sil","veri","onceki"?}]}  (atomic;
//        "degisti" when a write's "onceki" is no longer its document)
//   {"t":"belge_sorgu","sorgu":{"koleksiyon","kosullar":[[field,op,value]],"sira":[[field,"asc"|"desc"]],
//        "sinir"},"say"?}                          -> "belgeler":[[id, fields]] or "sayi"
//   {"t":"belge_dinle","d","yol"|"sorgu"}        then {"t":"belge_olay","d","deger"|"belgeler"}
// Server -> client: {"t":"merhaba","zaman","baglanti"}, answers, events,
//   {"t":"iptal","d","hata":"permission_denied"}, {"t":"hata","hata"} for unreadable messages.
#pragma once
#include "agac/sohbet_denetimi.hpp"
#include "agac/yol.hpp"
#include "belge/belge.hpp"
#include "depo/depo.hpp"
#include "kurallar/kurallar.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quvana::sunucu {

struct Istek {
  enum Tur { yetki, oku, yaz, guncelle, dinle, birak, kopunca, islem, belge_oku, belge_yaz, belge_sorgu,
             belge_dinle } tur{};
  std::int64_t n = 0;
  Yol yol;
  Sorgu sorgu;
  json deger;
  std::vector<std::pair<Yol, json>> degerler;
  std::optional<std::string> jeton;
  std::uint64_t d = 0;
  std::string kip;  // onDisconnect kind
  json onceki;
  std::vector<BelgeYazisi> belge_yazilari;
  std::optional<BelgeSorgusu> belge_sorgusu;
  bool say = false;
};

// Reads and checks one message. On failure hata holds the reply code and n the
// request number when one could be read (else -1).
std::optional<Istek> istekOku(std::string_view metin, const Sinirlar& s, std::string& hata, std::int64_t& n);

class AgacMotoru {
 public:
  using Gonder = std::function<void(std::uint64_t baglanti, std::string ileti)>;
  using JetonCoz = std::function<std::optional<Kimlik>(const std::string&)>;
  using Saat = std::function<double()>;  // ms since the epoch

  AgacMotoru(Depo& depo, const Kurallar& kurallar, Sinirlar sinir, Gonder gonder, JetonCoz jeton, Saat saat);

  std::uint64_t baglandi();
  void merhaba(std::uint64_t baglanti);  // the greeting, once the sender can reach it
  void ileti(std::uint64_t baglanti, std::string_view metin);
  // Messages that came in together, each applied in order as if alone but all in one
  // transaction; their answers and events go out once it is committed. A message too
  // big to keep arrives as buyuk and is answered as such in its place.
  struct Gelen {
    std::uint64_t baglanti = 0;
    std::string metin;
    bool buyuk = false;
  };
  void iletiler(const std::vector<Gelen>& gelen);
  // Runs the connection's onDisconnect operations and forgets it.
  void koptu(std::uint64_t baglanti);

  std::vector<std::uint64_t> baglantilar(const std::string& uid) const;
  const json& kok() const { return kok_; }
  // The server's own reads and writes, past the rules (gateway routes).
  json belge(const Yol& yol) const { return belgeAl(yol); }
  void sunucuYazisi(const Yol& yol, const json& deger) { uygula({{yol, deger}}); }
  void sunucuYazilari(const std::vector<std::pair<Yol, json>>& yazilar) { uygula(yazilar); }
  void sunucuBelgeYazisi(const std::vector<std::pair<Yol, json>>& yazilar) { belgeleriUygula(yazilar); }
  // The documents of a collection as [id, fields] pairs.
  json koleksiyon(const Yol& yol) const { return sorguSonucu(BelgeSorgusu{yol, {}, {}, {}}); }
  // The documents of a collection as they are kept (id -> fields; null when none), and a
  // number that changes with every write to it, for indexes kept beside it.
  const std::map<std::string, json>* koleksiyonBelgeleri(const Yol& yol) const;
  std::uint64_t koleksiyonSurumu(const Yol& yol) const;
  const Sinirlar& sinir() const { return sinir_; }
  // The account a connection acts for ("" when signed out or unknown).
  const std::string& hesabi(std::uint64_t baglanti) const;
  // Runs work later on the caller's loop. When set, the query listeners a document write
  // changes are brought up to date a few queries at a time (the first with the write,
  // the rest in later turns), so a write's cost does not grow with what others listen to;
  // the accounts' listeners take turns, one each, so many listeners buy no larger share.
  using Ertele = std::function<void(std::function<void()>)>;
  void ertelemeAyarla(Ertele e) { ertele_ = std::move(e); }
  static constexpr std::size_t kTurBasinaSorgu = 32;

 private:
  // Last values sent are shared by every listener that saw the same value.
  using Deger = std::shared_ptr<const std::string>;
  struct Dinleme {
    Yol yol;
    Sorgu sorgu;
    std::string anahtar;  // path and query, shared by equal listeners
    Deger son;            // last value sent
  };
  struct Kopunca {
    std::string kip;
    Yol yol;
    json deger;
    std::vector<std::pair<Yol, json>> degerler;
    std::size_t bayt = 0;
  };
  struct BelgeDinleme {
    Yol yol;                             // a document, when there is no query
    std::optional<BelgeSorgusu> sorgu;
    std::string anahtar;                 // the document's path or the query, shared by equal listeners
    Deger son;
  };
  struct Baglanti {
    std::optional<Kimlik> kimlik;
    std::map<std::uint64_t, Dinleme> dinlemeler;
    std::map<std::uint64_t, BelgeDinleme> belge_dinlemeleri;
    std::vector<Kopunca> kopunca;
    std::size_t kopunca_bayt = 0;
    std::string sahip;  // what its listeners count against: "u:" account or "b:" connection
  };
  // Listeners counted per owner (account or signed-out connection) and in total.
  struct Sayac {
    std::size_t dinleme = 0, sorgu = 0;
  };

  // Sends at once, or after the commit while iletiler runs.
  void yolla(std::uint64_t b, std::string ileti);
  void cevap(std::uint64_t b, std::int64_t n, json ek = json::object());
  void red(std::uint64_t b, std::int64_t n, const char* hata, json ek = json::object());
  // Writes after the rules allowed them; fires listeners once.
  void uygula(const std::vector<std::pair<Yol, json>>& yazilar);
  bool yazmaIzni(const std::optional<Kimlik>& k, const std::vector<std::pair<Yol, json>>& yazilar) const;
  // Chat messages: the per-conversation pace and the sender's own name (see SohbetDenetimi).
  const char* sohbetDenetimi(const std::optional<Kimlik>& k, std::vector<std::pair<Yol, json>>& yazilar);
  std::optional<std::vector<std::pair<Yol, json>>> hazirla(const std::vector<std::pair<Yol, json>>& g) const;
  void belgeIstegi(std::uint64_t no, Baglanti& b, Istek& r);
  void kimlikDegisti(std::uint64_t no, Baglanti& b);
  void agacDinlemeleriniDenetle(std::uint64_t no, Baglanti& b);
  json belgeAl(const Yol& yol) const;
  json sorguSonucu(const BelgeSorgusu& q) const;
  json belgeDinlemeDegeri(const BelgeDinleme& dn) const;
  void belgeleriUygula(const std::vector<std::pair<Yol, json>>& yazilar);
  void belgeYazilariniUygula(const std::vector<std::pair<Yol, json>>& yazilar);
  Deger paylas(const std::string& anahtar, std::string deger);
  // Listener bookkeeping: counts and the index of document listeners.
  const char* dinlemeSiniri(const Baglanti& b, bool sorgu) const;
  void dinlemeEkle(std::uint64_t no, Baglanti& b, std::uint64_t d, Dinleme dn);
  void belgeDinlemeEkle(std::uint64_t no, Baglanti& b, std::uint64_t d, BelgeDinleme dn);
  void dinlemeSil(std::uint64_t no, Baglanti& b, std::uint64_t d);
  void belgeDinlemeSil(std::uint64_t no, Baglanti& b, std::uint64_t d);
  bool belgeDinleyebilir(const Baglanti& b, const Yol& yol, const BelgeSorgusu* sorgu) const;
  void sahipDegisti(std::uint64_t no, Baglanti& b);
  static std::string belgeDinlemeAnahtari(const BelgeDinleme& dn);
  // Bytes of users/{uid} (its JSON), kept once known and moved by every write under it.
  std::size_t kullaniciBoyutu(const std::string& uid);
  // False when the writes would grow an account's own tree past its allowance.
  bool kotaIcinde(const std::vector<std::pair<Yol, json>>& yazilar);
  void kotaGuncelle(const Yol& yol, const json& deger);

  // Query listeners whose new result is still to be worked out and sent, by the account
  // (or signed-out connection) they count against; son_sahip_ was served last.
  void bekleyenSorgulariIsle();
  void sorguTuru(std::unordered_map<std::string, Deger>& hesaplanan);
  void belgeDinlemesiniGuncelle(std::uint64_t no, std::uint64_t d, BelgeDinleme& dn,
                                std::unordered_map<std::string, Deger>& hesaplanan);
  Ertele ertele_;
  std::map<std::string, std::set<std::pair<std::uint64_t, std::uint64_t>>> bekleyen_sorgular_;
  std::string son_sahip_;
  bool erteleme_kurulu_ = false;

  Depo& depo_;
  const Kurallar& kurallar_;
  Kurallar::BelgeOkur belge_oku_ = [this](const Yol& y) { return belgeAl(y); };
  Sinirlar sinir_;
  Gonder gonder_;
  bool grupta_ = false;
  std::vector<std::pair<std::uint64_t, std::string>> bekleyen_;  // held until the commit
  JetonCoz jeton_;
  Saat saat_;
  SohbetDenetimi sohbet_;
  json kok_;
  // Collection path -> document id -> fields.
  std::map<std::string, std::map<std::string, json>> belgeler_;
  std::unordered_map<std::string, std::uint64_t> koleksiyon_surumu_;
  std::uint64_t sonraki_ = 1;
  std::unordered_map<std::uint64_t, Baglanti> baglantilar_;
  std::unordered_map<std::string, Sayac> sayaclar_;
  std::unordered_map<std::string, std::size_t> kullanici_boyutu_;
  std::size_t toplam_dinleme_ = 0;
  std::unordered_map<std::string, std::weak_ptr<const std::string>> paylasilan_;
  // Tree listeners by the path they watch, each segment followed by '/' (the root is
  // ""): a write finds those on its ancestors by key and those below it by key range.
  std::map<std::string, std::set<std::pair<std::uint64_t, std::uint64_t>>> agac_dizini_;
  // Document listeners by the collection (queries) or document path they watch.
  std::unordered_map<std::string, std::set<std::pair<std::uint64_t, std::uint64_t>>> belge_dizini_;
};

}  // namespace quvana::sunucu
