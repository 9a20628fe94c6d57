// Access rules of the tree database: data loaded from the rules file and checked
// on every read and write.
//
// The rules are a tree of path segments ("$name" matches any key and captures it).
// A node may carry ".oku" (read) and ".yaz" (write): a list of conditions, any of
// which grants; a condition is space-separated terms that must all hold:
//   herkes        anybody, also signed out
//   uye           a signed-in account
//   dogrulanmis   a signed-in account with a verified e-mail address
//   kendi:$name   the account id equals the captured key
//   alan:NAME     the record at this node carries the account id in its field NAME,
//                 before the write (when it existed) and after it (when it remains); on a
//                 read, the stored record exists and carries it
//   yazan:NAME    the record at this node carries the account id in its field NAME after
//                 the write, whoever's it was before (a mailbox a newer write replaces);
//                 never a removal
//   ilk-kendi     a first claim: the node is empty before the write and the write puts
//                 the account id itself there (a write-once claim)
//   yeni          the node is empty before the write (a record its writer may create but
//                 never change or remove)
//   deger:F=V     the record at this node after the write holds the text V in its field F
//   ust-alan:N:NAME  the stored record N levels above this node exists and carries the
//                 account id in its field NAME (an ad's publisher deciding on its entries)
//   kayitli:$oda  the account is registered in rooms/ODA: ses_hesaplari/UID names a peer
//                 whose voice_peers record carries the account id in accountId
//   isaret:$oda:$cift  as kayitli, and the registered peer is one side of the signal
//                 pair CIFT ("A_to_B")
//   kendi-es:$oda:$es  rooms/ODA/voice_peers/ES carries the account id in accountId
//   oda-uyesi:$oda  the account may enter the room: when a community claims it (the
//                 community its id names exists, or a community lists it) the account may
//                 see that channel (kanal-uyesi); any other room is open to every account
//   acik-oda:$oda  the room is a voice channel that a community on the discover list
//                 (discoverStatus "approved") shows to everyone: its participants are
//                 what the discover spotlight shows to outsiders
//   tasiyici:$oda  the write removes a participant record that a moderator may take out:
//                 every community listing the room gives the account the move right and
//                 the account outranks the record's accountId
//   kuresel       the account is a global administrator (a document term too)
//   silme         the write removes this node (a document term too: the document)
//   kanal-uyesi:$name   the account may see the text channel of that id: every community
//                 whose id is a "-"-ended prefix of it and that lists it lets the account in
//   sohbet-uyesi:$name  the account belongs to that direct conversation ("a_b" of two
//                 account ids) or group ("g..." with groups/ID "memberIds")
//   daw-katilimci:$name  the community's DAW session document is active and lists the account
//   daw-izleyici:$name   that, or the active session lets outsiders watch
// Terms that read documents hold only when the caller hands a document reader over.
// Document reads see the stored document when the caller hands it over (a query: a sample
// document holding what its equality and array-contains filters guarantee of every match).
// A grant at a node covers everything below it; nothing is granted by default.
//
// The document database has its own tree under "belgeler", with the same terms ("alan:"
// reads the document's own field) and ".korunan": fields no write may set or change.
// Document writes also know these terms (F a top-level field; C a community id, given
// as "$name" for a captured key or ".FIELD" for a field of the document, before and
// after the write):
//   tam             the write is to this node's own document, not to one below it
//   silme           the write removes the document
//   yalniz:F,G,..   the document exists before and after, and only these fields change
//   sabit:F         the document exists before and after, and F does not change
//   artan:F         F (a list, a map's keys, or a number) only grows; azalan:F only shrinks
//   kendisi:F       the only id entering or leaving the list (or map) F is the caller's
//   ustun:F         the document is a community record and the caller may act on every
//                   id entering, leaving or changing in F (owner, administrators, rank)
//   yasakli:F       every id leaving the list F has an entry in "bannedUsers" after the write
//   yonetim:C       the caller is the owner or an administrator of communities/C
//   uyesi:C         the caller is the owner, an administrator or a member of communities/C
//                   (also on a read, when the caller hands a document reader over)
//   izin:C:BIT      the caller's rights in communities/C hold BIT
//   davet:C         the caller may invite to communities/C (its "davetAyari")
//   katilim:C       the same batch writes the caller's join record communities/C/katilimlar/UID
//   katilma-yolu:C  the written join record names a path that holds: a listed community,
//                   or (unless invitations are closed) a live invite, the join code, or a
//                   personal invitation to the caller; never for a banned caller
//   kuresel         the caller is a global administrator (users/UID "isGlobalAdmin" true;
//                   on a read, when the caller hands a document reader over)
//   deger:F=V       F is the text V after the write
//   boyu:F=L        F is a number after the write, the count of ids in the list L then
//   listede:F       the caller is in the list F: before the write, or after it when the
//                   document is new; on a read, of the stored document
//   yok             the document does not exist before the write (on a read: it is absent)
//   kullanim:$name  an invite's use counted by its own join: the same batch writes the
//                   caller's join record of the invite's community naming this invite
//                   (yol "davet", anahtar the captured key), the caller was no member
//                   before, and "kullanim" grows by exactly one
//   dogru:F         F is exactly true after the write
//   kimlikler:F=N   F after the write is absent or a list of at most N account ids (1 to 128
//                   of A-Z a-z 0-9 _ -), so that lists others grow keep the document small
//   bayt:F=N        F after the write takes at most N bytes as JSON (absent: none)
//   oy-hakki:$c:$e:$v  the document is the caller's vote in the open poll of the stage event
//                   communities/C/sahneEtkinligi/E under its key V (see kurallar/sahne.hpp)
//   oy-sahibi:$v    the captured key V is the caller's vote key, "{poll}_{uid}" (a read too:
//                   a voter learns whether their vote is stored, and nobody else's)
//   oy-sayici:$c:$e the caller runs communities/C or organises its stage event E (a read too:
//                   only they list and count the event's votes)
// In listede, sabit, artan, azalan, dogru, kimlikler and bayt F may name a field inside a map
// ("roller.muzisyen").
//   kabul:$name     the caller accepts a friend request: friendRequests/{X}_{caller} (X the
//                   captured key) names X as sender and the caller as receiver before the
//                   batch, and the same batch deletes it
// Community records are read as they stood before the batch. ".alanlar" maps a field to
// conditions: a write that sets or changes that field needs one of them as well.
// ".benzersiz" lists fields whose text no other document of the collection may hold: a
// write that sets or changes one to a value another document has (as it stands after the
// batch) is refused. Checked only when the caller hands the collection over.
#pragma once
#include "agac/yol.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quvana::sunucu {

struct Kimlik {
  std::string uid;
  bool dogrulandi = false;
  std::int64_t bitis = 0;  // s since the epoch when the proving token expires; 0 = never
};

class Kurallar {
 public:
  // nullopt with a message in hata when the rules are malformed.
  static std::optional<Kurallar> coz(const json& j, std::string& hata);
  static std::optional<Kurallar> dosyadan(const std::string& yol, std::string& hata);

  // Stored documents by path (null when absent), for the tree terms that read them.
  using BelgeOkur = std::function<json(const Yol&)>;

  // kok: the current tree, which the room terms read.
  bool okuyabilir(const std::optional<Kimlik>& k, const Yol& yol, const json& kok,
                  const BelgeOkur* belge = nullptr) const;
  // Writing deger at yol over the current tree kok.
  bool yazabilir(const std::optional<Kimlik>& k, const Yol& yol, const json& kok, const json& deger,
                 const BelgeOkur* belge = nullptr) const;

  // Documents: yol is the document's path; a query asks for its collection. With belge the
  // read terms that look at other documents (kuresel, uyesi) can hold.
  bool belgeOkuyabilir(const std::optional<Kimlik>& k, const Yol& belge, const json* kayit = nullptr,
                       const BelgeOkur* oku = nullptr) const;
  bool sorgulayabilir(const std::optional<Kimlik>& k, const Yol& koleksiyon, const json& ornek = nullptr,
                      const BelgeOkur* oku = nullptr) const;
  // What document terms may read besides the written document.
  struct BelgeBaglami {
    std::function<json(const Yol&)> once;            // stored before the batch; null when absent
    std::function<const json*(const Yol&)> toplu;    // the batch's result for a path it writes, else nullptr
    double simdi = 0;                                // ms since the epoch
    // The collection's stored documents as (id, document), for ".benzersiz".
    std::function<std::vector<std::pair<std::string, json>>(const Yol&)> koleksiyon;
  };
  bool belgeYazabilir(const std::optional<Kimlik>& k, const Yol& belge, const json& eski, const json& yeni,
                      const BelgeBaglami* baglam = nullptr) const;

  Kurallar() = default;
  Kurallar(Kurallar&&) = default;
  Kurallar& operator=(Kurallar&&) = default;

 private:
  struct Terim {
    enum Tur {
      herkes, uye, dogrulanmis, kendi, alan, yazan, ilk_kendi, yeni, kayitli, isaret, kendi_es,
      tam, silme, yalniz, sabit, artan, azalan, kendisi, ustun, yasakli, yonetim, izin, davet, katilim, katilma_yolu,
      kuresel, deger, listede, kabul, yok, kanal_uyesi, sohbet_uyesi, daw_katilimci, daw_izleyici, ust_alan,
      oda_uyesi, acik_oda, tasiyici, kullanim, boyu, uyesi, dogru, kimlik_listesi, bayt, oy_hakki,
      oy_sahibi, oy_sayici
    } tur;
    std::string arg;
    std::vector<std::string> alanlar;  // yalniz; deger: the text
    std::int64_t bit = 0;              // izin; kimlikler, bayt: the limit
  };
  using Kosul = std::vector<Terim>;
  struct Dugum {
    std::vector<Kosul> oku, yaz;
    std::vector<std::string> korunan;
    std::vector<std::string> benzersiz;
    std::vector<std::pair<std::string, std::vector<Kosul>>> alan_kosullari;
    std::map<std::string, std::unique_ptr<Dugum>> cocuk;
    std::string joker_ad;
    std::unique_ptr<Dugum> joker;
  };
  static std::optional<Terim> terimCoz(const std::string& t, bool belge);
  // The room terms (kayitli, isaret, kendi-es) over the current tree.
  static bool belgeliTerim(const Terim& t, const std::optional<Kimlik>& k,
                           const std::map<std::string, std::string>& dg, const BelgeOkur* belge);
  static bool odaTerimi(const Terim& t, const std::optional<Kimlik>& k, std::map<std::string, std::string>& dg,
                        const json& kok);
  static bool kosulListesiCoz(const json& j, std::vector<Kosul>& c, std::string& hata, const std::string& yer,
                              bool belge);
  static bool dugumCoz(const json& j, Dugum& d, std::string& hata, const std::string& yer, bool belge);
  static bool benzersizKalir(const Dugum& d, const Yol& yol, const json& eski, const json& yeni,
                             const BelgeBaglami* baglam);
  static const Dugum* alt(const Dugum* d, const std::string& parca, std::map<std::string, std::string>& dg);
  std::unique_ptr<Dugum> kok_, belge_kok_;
};

}  // namespace quvana::sunucu
