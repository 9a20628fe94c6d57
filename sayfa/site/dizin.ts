// The collection index pages "/rehber/" and "/belgeler/": hero, search, the first steps and
// one section of topic cards per group.
import type { SiteAyarlari } from './ayarlar';
import { ikon } from './ikonlar';
import { ekmekKirintisi, koleksiyonSayfasi } from './jsonld';
import { html } from './metin';
import { altBilgi, bas, dakika, gruplar, kapanis, sayfa, ustCubuk } from './sablon';
import type { Koleksiyon, Konu } from './tur';

const ILK_GRUP = 'Başlarken';

// The text the search matches: title, question line, summary and full title.
export const aramaMetni = (t: Konu) => [t.baslik, t.soru, t.ozet, t.tamBaslik].join(' ');

function kart(t: Konu, sira?: number) {
  return html`<a class="konu-karti${sira ? ' ilk-adim' : ''}" href="${t.yol}" style="--renk:${t.renk}" data-ara="${aramaMetni(t)}">${sira ? html`<b class="sira">${sira}</b>` : ''}<span class="ikon">${ikon(t.ikon)}</span><p>“${t.soru}”</p><h3>${t.baslik}</h3><p>${t.ozet}</p><span class="alt-satir"><span>${dakika(t)} dk okuma</span><span>Oku</span></span></a>`;
}

export function dizinSayfasi(a: SiteAyarlari, k: Koleksiyon): string {
  const ilk = k.konular.filter((t) => t.grup === ILK_GRUP);
  const govde = html`${ustCubuk(k)}<main class="tek"><section class="kahraman"><h1>${k.baslik}</h1><p>${k.giris}</p>
<label class="arama"><span>${k.aramaEtiketi}</span><input id="ara" type="search" placeholder="${k.aramaIpucu}" autocomplete="off"></label></section>
<p id="sonuc-yok" class="sonuc-yok" hidden>Aramana uyan bir konu bulamadık. Başka bir kelime dene.</p>
<section data-grup="${ILK_GRUP}"><h2>İlk adımlar</h2><div class="kartlar">${ilk.map((t, i) => kart(t, i + 1))}</div></section>
${gruplar(k).filter((g) => g !== ILK_GRUP).map((g) => html`<section data-grup="${g}"><h2>${g}</h2><div class="kartlar">${k.konular.filter((t) => t.grup === g).map((t) => kart(t))}</div></section>`)}
${kapanis('Aradığını bulamadın mı?')}</main>${altBilgi(a, k.yol)}`;
  const veriler = [koleksiyonSayfasi(a, k), ekmekKirintisi(a, [[k.uzunAd, k.yol]])];
  return sayfa('tr', bas(a, { baslik: k.baslik, aciklama: k.giris, yol: k.yol, ogTuru: 'website', veriler }), govde);
}
