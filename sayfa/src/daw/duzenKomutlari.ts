// The editor's editing commands as pure functions over one editor-state record: tracks, clips,
// the clipboard, the loop and the grid. The editor applies the changed fields (a changed project
// through its undo history) and moves the playhead where `konumaGit` says.
import { VARSAYILAN_IZGARA } from './izgara';
import { izEkle, izSil, izTasi } from './izler';
import { klipBol, klipCogalt, klipleriSil, yapistir, type Pano } from './klipler';
import { klipSonu, siradakiIzRengi, type Proje } from './model';
import { donguGecerliMi, type Dongu } from './planlayici';

export interface DuzenDurumu {
  proje: Proje;
  seciliKlipler: string[];
  seciliIz: string | null;
  konum: number;
  dongu: Dongu | null;
  donguAcik: boolean;
  pano: Pano | null;
  izgara: number;
}

export interface KomutSonucu {
  degisim: Partial<Omit<DuzenDurumu, 'konum' | 'pano'>>;
  konumaGit?: number;
}

const YOK: KomutSonucu = { degisim: {} };

// null: not one of these commands (the editor handles it itself).
export function duzenKomutu(d: DuzenDurumu, id: string, arg: string | undefined, yeniId: (tur: 'iz' | 'klip') => string): KomutSonucu | null {
  const { proje: p, seciliKlipler: secili, seciliIz: iz } = d;
  switch (id) {
    case 'dongu.degistir': {
      if (donguGecerliMi(d.dongu)) return { degisim: { donguAcik: !d.donguAcik } };
      const olcu = (60 / p.bpm) * p.vurusSayisi;
      return { degisim: { dongu: { bas: d.konum, son: d.konum + 4 * olcu }, donguAcik: true } };
    }
    case 'dongu.klipten': {
      const secim = p.klipler.filter((k) => secili.includes(k.id));
      if (!secim.length) return YOK;
      const dongu = { bas: Math.min(...secim.map((k) => k.baslangic)), son: Math.max(...secim.map(klipSonu)) };
      return { degisim: { dongu, donguAcik: true }, konumaGit: dongu.bas };
    }
    case 'dongu.temizle':
      return { degisim: { dongu: null, donguAcik: false } };
    case 'iz.ekle': {
      const yeni = yeniId('iz');
      return { degisim: { proje: izEkle(p, { id: yeni, ad: `Kanal ${p.izler.length + 1}`, renk: siradakiIzRengi(p) }), seciliIz: yeni } };
    }
    case 'iz.yukari':
    case 'iz.asagi':
      return iz ? { degisim: { proje: izTasi(p, iz, id === 'iz.yukari' ? -1 : 1) } } : YOK;
    case 'iz.sil':
      return iz ? { degisim: { proje: izSil(p, iz) } } : YOK;
    case 'klip.bol':
      return { degisim: { proje: secili.reduce((r, kid) => klipBol(r, kid, d.konum, yeniId('klip')), p) } };
    case 'klip.sil':
      return { degisim: { proje: klipleriSil(p, secili) } };
    case 'klip.cogalt':
      return { degisim: { proje: secili.reduce((r, kid) => klipCogalt(r, kid, yeniId('klip')), p) } };
    case 'duzen.yapistir': {
      if (!d.pano) return YOK;
      const r = yapistir(p, d.pano, d.konum, iz ?? undefined, () => yeniId('klip'));
      return { degisim: { proje: r.proje, seciliKlipler: r.idler } };
    }
    case 'gorunum.izgara':
      return { degisim: { izgara: d.izgara === 0 ? VARSAYILAN_IZGARA : 0 } };
    default:
      if (id.startsWith('gorunum.izgara.') && arg) return { degisim: { izgara: Number(arg) } };
      return null;
  }
}
