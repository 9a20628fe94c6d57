// The settings screen's markup: the record-side section list on the left, the rows of the
// selected section on the right, and the hint row.
import { ilkler, kacis } from '../mod/metin';
import { AY_BOLUMLER, type AyarEkrani, type Satir } from './ayarlar';

const tus = (b: string) => `<kbd class="tus" data-tus="${b}"></kbd>`;
const RENK = /^#[0-9a-f]{6}$/i;

// Lit segments of the 20 and the 100 % mark (for a maximum above 1).
export function meterBolumleri(deger: unknown, ust: number): { yanik: number; isaret: number | null } {
  const v = typeof deger === 'number' && Number.isFinite(deger) ? Math.min(ust, Math.max(0, deger)) : 0;
  return { yanik: Math.round((v / ust) * 20), isaret: ust > 1 ? Math.round(20 / ust) : null };
}

function kontrol(e: AyarEkrani, s: Satir): string {
  const v = e.deger(s.anahtar);
  switch (s.tur) {
    case 'anahtar':
      return `<span class="ay-anahtar${v === true ? ' acik' : ''}">${v === true ? 'Açık' : 'Kapalı'}<i></i></span>`;
    case 'kaydirici': {
      const { yanik, isaret } = meterBolumleri(v, s.ust!);
      const n = typeof v === 'number' && Number.isFinite(v) ? Math.min(s.ust!, Math.max(0, v)) : 0;
      const bolum = Array.from({ length: 20 }, (_, i) => {
        const no = i + 1;
        const renk = no >= 18 ? ' kirmizi' : no >= 14 ? ' sari' : '';
        return `<i class="${no <= yanik ? 'yanik' : ''}${no <= yanik ? renk : ''}${no === isaret ? ' isaret' : ''}"></i>`;
      }).join('');
      return `<span class="ay-kaydirici"><b>−</b><span class="ay-olcer">${bolum}</span><b>+</b><em>%${Math.round(n * 100)}</em></span>`;
    }
    case 'secim': {
      const l = s.secenekler ?? [];
      if (!l.length) return `<span class="ay-secim bos">${kacis(s.bos ?? 'Yok')}</span>`;
      const g = e.gosterilen(s)!;
      const gercek = l.find((x) => x.id === v) ?? l[0];
      const nokta = g.renk && RENK.test(g.renk) ? `<i class="ay-nokta" style="background:${g.renk}"></i>` : '';
      const son = g.id !== gercek.id ? `<em class="vurgu">${kacis(g.ad)} · Uygula ${tus('A')}</em>` : `<em>${l.indexOf(g) + 1}/${l.length}</em>`;
      return `<span class="ay-secim"><b>‹</b>${nokta}${kacis(g.ad)}<b>›</b>${son}</span>`;
    }
    case 'profil': {
      const d = (e.AYAR?.durum ?? {}) as Record<string, unknown>;
      const ad = typeof d.ad === 'string' && d.ad ? d.ad : 'Adsız';
      const resim = typeof d.avatar === 'string' && /^(https:\/\/|data:image\/)/.test(d.avatar) ? `<img src="${kacis(d.avatar)}" alt="">` : kacis(ilkler(ad));
      const alt = `@${kacis(String(d.kullaniciAdi ?? ''))} · ${typeof d.enstruman === 'string' && d.enstruman ? kacis(d.enstruman) : 'Profilini tamamla'}`;
      return `<span class="ay-profil"><span class="yuz">${resim}</span><span><b>${kacis(ad)}</b><small>${alt}</small></span><em>Profili düzenle →</em></span>`;
    }
    case 'eylem':
      return `<span class="ay-eylem">${kacis(s.deger ?? '')} →</span>`;
  }
}

export function aIpucu(e: AyarEkrani): string {
  const s = e.satir();
  if (!s) return '—';
  if (s.tur === 'anahtar') return e.deger(s.anahtar) === true ? 'Kapat' : 'Aç';
  if (s.tur === 'secim') return e.gosterilen(s) && e.gosterilen(s)!.id !== e.deger(s.anahtar) ? 'Uygula' : 'Sonraki';
  return s.tur === 'kaydirici' ? 'Artır' : 'Aç';
}

export function ayarlarHtml(e: AyarEkrani): string {
  const b = AY_BOLUMLER[e.ayBolum];
  const satirlar = e.satirlar();
  const secili = e.satir() ? e.aySecim : -1;
  const bekleyen = new Set(e.ayBekleyen.values());
  const g = (e.AYAR?.gorunum ?? {}) as Record<string, unknown>;
  const tema = Array.isArray(g.temalar) ? (g.temalar as { id?: unknown; renk?: unknown }[]).find((t) => t?.id === g.tema) : undefined;
  const renk = typeof tema?.renk === 'string' && RENK.test(tema.renk) ? `--ay-renk:${tema.renk};--ay-koyu:#1a1208` : '';
  const bos = b.id === 'sahne' || e.AYAR ? 'Bu bölümde ayar yok.' : 'Ayarlar yükleniyor…';
  return `<div class="ay" style="${renk}">
<aside class="ay-sol"><small>Sahne Modu</small><h2>Ayarlar</h2>${AY_BOLUMLER.map(
    (x, i) => `<button class="ay-bolum${i === e.ayBolum ? ' secili' : ''}" data-ay-bolum="${i}"><span class="plak">${x.yan}</span><b>${x.ad}</b><small>${x.alt}</small></button>`,
  ).join('')}</aside>
<section class="ay-sag"><h3>${b.ad}</h3><small>Yan ${b.yan} · ${b.alt}</small><div class="ay-satirlar">${
    satirlar.length
      ? satirlar
          .map((s, i) => `<button class="ay-satir${i === secili ? ' secili' : ''}${bekleyen.has(s.anahtar) ? ' bekliyor' : ''}${s.tur === 'profil' ? ' buyuk' : ''}" data-ay-satir="${i}">
<span class="no">${String(i + 1).padStart(2, '0')}</span><span class="ay-ad"><b>${kacis(s.ad)}</b><small>${kacis(s.alt)}</small></span>${kontrol(e, s)}</button>`)
          .join('')
      : `<p class="bos">${bos}</p>`
  }</div>
<div class="ay-ipucu"><span>${tus('LB')}${tus('RB')}Bölüm</span><span><kbd class="tus">↑↓</kbd>Satır</span><span><kbd class="tus">←→</kbd>Değiştir</span><span>${tus('A')}${aIpucu(e)}</span><span>${tus('B')}Geri</span></div></section></div>`;
}
