/*
 * Builds practice feedback in Turkish from a JSON object of measurements, using fixed thresholds
 * and no stored state. Each measurement is read as a number or NaN, and a NaN skips the rules that
 * depend on it. Good values add praise to guclu, while poor ones add a finding with an exercise to
 * calis. The first finding then shapes both the summary and the suggested next attempt, so the
 * order of the checks is their priority.
 */
#include "kulak/koc.hpp"

#include <cmath>
#include <cstdio>

namespace quvana::sunucu::kulak {

using json = nlohmann::json;

namespace {

// Follows the keys one level at a time and gives yoksa when a step is missing or the end is not a
// number.
double sayi(const json& j, std::initializer_list<const char*> yol, double yoksa = NAN) {
  const json* p = &j;
  for (const char* a : yol) {
    if (!p->is_object() || !p->contains(a)) return yoksa;
    p = &(*p)[a];
  }
  return p->is_number() ? p->get<double>() : yoksa;
}

// Takes a fraction, so 0.7 becomes "%70". Callers test for NaN first, because lround has no
// defined result for it.
std::string yuzde(double x) { return "%" + std::to_string(static_cast<int>(std::lround(x * 100))); }
std::string sent(double x) { return std::to_string(static_cast<int>(std::lround(x))) + " sent"; }

}  // namespace

Cevap yorumla(const json& g, int kalan) {
  // The conditional yields a temporary copy, which the const reference keeps alive until the
  // function returns.
  const json& o = g.is_object() && g.contains("olcum") ? g["olcum"] : json();
  if (!o.is_object()) return {400, {{"kod", "bicim"}}};
  double notalar = sayi(o, {"notaSayisi"}, 0);
  // Written as a negation so that NaN is refused along with zero and negative counts.
  if (!(notalar > 0)) return {422, {{"kod", "nota_yok"}}};
  // g is known to be an object here, which value() requires. The flag changes the exercise text of
  // two findings, not which findings are chosen.
  bool vokal = g.value("karakter", json()) == "vokal-hocasi";

  double dogru = sayi(o, {"perde", "belirginOlmayanOran"});
  double sapma = sayi(o, {"perde", "ortalamaMutlakSent"});
  double egilim = sayi(o, {"perde", "egilimSent"});
  double oynama = sayi(o, {"perde", "kararlilikMedyan"});
  double pesleme = sayi(o, {"perde", "sonundaPesleme"});
  double alttan = sayi(o, {"perde", "alttanGiris"});
  double tutarlilik = sayi(o, {"zamanlama", "tutarlilikMs"});
  double nefesli = sayi(o, {"ses", "nefesliOran"});

  json guclu = json::array(), calis = json::array();
  // Keeps the first three findings and drops later ones, so moving a check changes what the player
  // is told.
  auto ekle = [&](std::string baslik, std::string neden, std::string alistirma) {
    if (calis.size() < 3)
      calis.push_back({{"baslik", baslik}, {"neden", neden}, {"alistirma", alistirma}});
  };
  if (!std::isnan(dogru) && dogru >= 0.7) guclu.push_back("Notaların çoğu kulağa doğru: sürenin " + yuzde(dogru) + "'i ±25 sent içinde.");
  // Values above 12 and up to 20 bring neither praise here nor a finding below.
  if (!std::isnan(oynama) && oynama <= 12) guclu.push_back("Notaların içinde sesin sabit kalıyor (ortalama oynama " + sent(oynama) + ").");
  if (!std::isnan(tutarlilik) && tutarlilik <= 40) guclu.push_back("Zamanlaman tutarlı (sapma " + std::to_string(std::lround(tutarlilik)) + " ms).");

  // The sign picks the wording: -15 is reported as flat, 15 as sharp, and 11 either way is left
  // out.
  if (!std::isnan(egilim) && std::abs(egilim) >= 12)
    ekle(egilim < 0 ? "Pes kalma eğilimi" : "Tiz kaçma eğilimi",
         "Notalar ortalama " + sent(egilim) + (egilim < 0 ? " pes." : " tiz."),
         vokal ? "Her notayı önce mırıldanarak bul, sonra açık sesle aynı yükseklikte tut; bir akort aletiyle 5 dakika."
               : "Bir dron ya da akort aletiyle uzun notalar çal, iğne ortada kalana dek düzelt.");
  if (!std::isnan(oynama) && oynama > 20)
    ekle("Nota içinde oynama", "Uzun notalarda ses " + sent(oynama) + " kadar oynuyor.",
         vokal ? "Nefesi karından destekle; 4 vuruş boyunca tek notayı düz tut, sonra bir üstüne geç."
               : "Yavaş tempoda uzun notalarla sesi düz tutmaya çalış.");
  if (!std::isnan(pesleme) && pesleme > 0.3)
    ekle("Uzun notaların sonu", "Uzun notaların " + yuzde(pesleme) + "'i sonda pesleşiyor.",
         "Notanın sonuna dek nefesi bırakma; bitişi bilerek kes.");
  if (!std::isnan(alttan) && alttan > 0.3)
    ekle("Notaya alttan giriş", "Girişlerin " + yuzde(alttan) + "'i notanın altından başlıyor.",
         "Notayı önce içinden duy, sonra doğrudan hedefe gir; kaydırmadan.");
  if (!std::isnan(nefesli) && nefesli > 0.4)
    ekle("Nefesli ton", "Sürenin " + yuzde(nefesli) + "'inde ses nefesli.", "Sesli harfleri (a, o) daha net ve ön tarafta söyle.");
  // Comes last, so this general finding gives way when three specific ones are already listed.
  if (!std::isnan(dogru) && dogru < 0.5 && calis.size() < 3)
    ekle("Perde doğruluğu", "Sürenin yalnız " + yuzde(dogru) + "'i ±25 sent içinde.", "Daha yavaş ve kısa bir parçayı akort aletine bakarak çalış.");

  std::string ozet;
  if (!std::isnan(dogru))
    ozet = "Kulağa doğru oranın " + yuzde(dogru) + (std::isnan(sapma) ? "" : ", ortalama sapman " + sent(sapma)) + ". ";
  // calis[0] is read only when a finding exists; otherwise a fixed sentence suggests a harder
  // piece.
  ozet += calis.empty() ? "Belirgin bir sorun duymadım; aynı özenle daha zor bir parçaya geç."
                        : "Önce şuna odaklan: " + calis[0]["baslik"].get<std::string>() + ".";
  std::string sonraki = calis.empty() ? "Aynı parçayı biraz daha hızlı dene." : calis[0]["alistirma"].get<std::string>();
  if (sonraki.size() > 300) sonraki.resize(300);
  // Confidence depends on the note count alone: 8 or more is "yuksek", 5 is "orta", 3 is "dusuk".
  std::string guven = notalar >= 8 ? "yuksek" : notalar >= 4 ? "orta" : "dusuk";
  json yanit = {{"ozet", ozet}, {"gucluYanlar", guclu}, {"calisilacaklar", calis}, {"sonrakiDeneme", sonraki},
                {"guven", guven}, {"notaYorumlari", json::array()}};
  return {200, {{"yanit", yanit}, {"kalan", kalan}, {"ifadeDurumu", "kapali"}}};
}

}  // namespace quvana::sunucu::kulak
