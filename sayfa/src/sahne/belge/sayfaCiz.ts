// A section page's markup: heading, counters, the grid of cards and the detail panel of the
// selected item.
import type { Arkadas, Kesif, Parca, Topluluk } from '../mod/veriKaydi';
import { kacis } from '../mod/metin';
import { sureYaz } from './hero';
import { desen, kapakFoto, kartlarHtml, yuz } from './kartCiz';
import type { Oge } from './raflar';
import { cevrimdisiAyraci, SAYFALAR, type SayfaOdasi } from './sayfalar';
import { renkGecerli } from './veri';

const tus = (b: string) => `<kbd class="tus" data-tus="${b}"></kbd>`;
const dugme = (g: string, t: string) => `<button class="sy-dugme" data-sy-dugme="${g}">${tus(g)}${kacis(t)}</button>`;
const sayac = (l: unknown[]) => `<div class="sy-sayaclar">${l.filter(Boolean).map((s) => `<span>${kacis(s as string)}</span>`).join('')}</div>`;

export function sayfaHtml(i: number, ogeler: Oge[], sayaclar: string[], veriVar: boolean): string {
  const s = SAYFALAR[i]!;
  const ayrac = s.tur === 'arkadas' ? cevrimdisiAyraci((ogeler as Arkadas[]).map((a) => a.durum)) : -1;
  const izgara = ogeler.length
    ? kartlarHtml(s.tur, ogeler, true, ayrac)
    : `<p class="bos">${kacis(veriVar ? s.bos : 'Sahne verisi bekleniyor')}</p>`;
  return `<div class="sy-bas"><small>${kacis(s.ustBaslik)}</small><h2>${kacis(s.baslik)}</h2>${sayac(veriVar ? sayaclar : ['Yükleniyor…'])}</div>
<div class="sy-govde"><div class="sy-izgara" role="listbox" aria-label="${kacis(s.baslik)}" style="--enaz:${s.enAz}px">${izgara}</div><aside class="sy-detay"></aside></div>`;
}

const buyukKapak = (tur: string, r: [string, string], foto: string) => `<div class="sy-kapak" style='background:${desen(tur, r, foto)}'>${kapakFoto(foto)}</div>`;

export interface DetayBaglami { veriVar: boolean; calanId: string | null; topluOnay: string | null; simdi: number }

export function detayHtml(tur: string, o: Oge | null, b: DetayBaglami): string {
  if (!o) return `<p class="bos">${b.veriVar ? 'Burada henüz bir şey yok.' : 'Yükleniyor…'}</p>`;
  const r = renkGecerli((o as { renk?: unknown }).renk);
  const parca = (...l: string[]) => l.map((x) => `<div class="sy-parca">${x}</div>`).join('');
  if (tur === 'oda') {
    const d = o as unknown as SayfaOdasi;
    const n = d.kisiler.length;
    const kisiler = d.kisiler.slice(0, 6).map((k) => `<span class="h-cip">${yuz(k.ad, k.avatar)}<b>${kacis(k.ad)}</b><small>${kacis(k.enstruman)}</small></span>`).join('');
    return parca(
      buyukKapak(d.desen, r, d.foto),
      `${n ? '<span class="h-rozet">CANLI</span> ' : ''}<small>${kacis(d.topluluk)}</small>`,
      `<h3>${kacis(d.ad)}</h3>`,
      sayac([d.bpm && `${d.bpm} BPM`, d.ton, n > 0 && sureYaz(d.baslangic, b.simdi), `${n} kişi`, d.dinleyen > 0 && `${d.dinleyen} dinleyen`]),
      n ? `<div class="h-kisiler">${kisiler}${n > 6 ? `<span class="h-cip h-fazla">${n - 6} kişi daha</span>` : ''}</div>` : '<p>Oda boş. İlk giren sen ol; herkes seni topluluğunda canlı olarak görür.</p>',
      dugme('A', d.bagli ? 'Odaya dön' : 'Odaya katıl') + (d.bagli ? '' : dugme('X', 'Dinle')),
    );
  }
  if (tur === 'topluluk' || tur === 'kesfet') {
    const t = o as Topluluk & Kesif;
    const kendi = tur === 'topluluk';
    const ust = (kendi ? (t.sahip ? 'Senin topluluğun' : 'Topluluk') : 'Keşfet') + (t.tur ? ` · ${t.tur}` : '');
    const odalar = kendi
      ? t.obekler.flatMap((g) => g.kanallar).filter((k) => k.tur === 'voice' && k.kisiler.length).slice(0, 5)
          .map((k) => `<li>♪ ${kacis(k.ad)} <small>${k.kisiler.length} kişi</small></li>`).join('')
      : '';
    return parca(
      buyukKapak(t.desen, r, t.foto),
      `<small>${kacis(ust)}</small>`,
      `<h3>${kacis(t.ad)}</h3>`,
      sayac([`${t.uye} üye`, kendi && `${t.obekler.reduce((n, g) => n + g.kanallar.length, 0)} kanal`, kendi && t.canli > 0 && `${t.canli} canlı oda`]),
      (t.amac ? `<p>${kacis(t.amac)}</p>` : '') + (odalar ? `<ul class="sy-odalar">${odalar}</ul>` : ''),
      dugme('A', kendi ? 'Topluluğu aç' : b.topluOnay === t.id ? 'Onayla: katıl' : 'Topluluğa katıl'),
    );
  }
  if (tur === 'parca') {
    const p = o as Parca;
    const calar = b.calanId === p.id;
    return parca(
      `<div class="k-kaset sy-kaset"><span class="k-etiket">${kacis(p.ad)}</span><i class="k-makara"></i><i class="k-makara"></i></div>`,
      `<small>${calar ? 'Çalıyor' : 'Profil parçası'}</small>`,
      `<h3>${kacis(p.ad)}</h3>`,
      sayac([p.sure, p.tarih, p.begeni > 0 && `${p.begeni} beğeni`]),
      p.ses ? dugme('A', calar ? 'Durdur' : 'Çal') : '<p>Ses dosyası yok</p>',
    );
  }
  const a = o as Arkadas;
  return parca(
    `<div class="sy-portre">${yuz(a.ad, a.avatar)}</div>`,
    `<small>${kacis(a.durumYazi)}</small>`,
    `<h3>${kacis(a.ad)}</h3>`,
    sayac([a.enstruman, a.etkinlik]),
    dugme('A', 'Mesaj yaz'),
  );
}
