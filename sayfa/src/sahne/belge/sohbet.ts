// The chat screen: the request for a chat, the messages the host sends for the confirmed key,
// and a send waiting for its answer (10 s at most). The document hands in posting, sounds,
// timers and drawing, so the tests drive it with fakes.
import type { EkranOrtami } from './ekranOrtami';

export interface SohbetMesaji {
  id: string; ad: string; avatar: string; metin: string; zaman: number; tur: string; dosya: string; benim: boolean; duzenlendi: boolean;
  davet: string; yanit: { ad: string; metin: string } | null;
}
export interface SohbetGorunumu { ad: string; avatar: string; renk: [string, string] }

export const GONDERIM_BEKLE_MS = 10_000;

export interface SohbetOrtami extends EkranOrtami {
  ac(): void; // puts the chat screen on top
  kapat(): void; // closes the chat screen when it is on top
  ustte(): boolean;
  sonra(ms: number, f: () => void): () => void; // returns its cancel
  ciz(ne: 'ekran' | 'akis' | 'girdi'): void;
  odakla(): void;
  metin(): string; // the input's text
  girdiBosalt(): void;
  odaAc(id: string): void; // the room screen, waiting for the joined room
}

const nesne = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object' && !Array.isArray(v);

export class SohbetEkrani {
  sbIstek: { tur: 'dm' | 'kanal'; id: string } | null = null;
  sbAnahtar: string | null = null;
  sbSonAnahtar = '';
  sbBekleyen: number | null = null;
  sbNo = 0;
  sbDibeIn = false;
  gorunum: SohbetGorunumu = { ad: '', avatar: '', renk: ['#f5a524', '#7a2e12'] };
  baslik = '';
  altBaslik = '';
  durum: 'aciliyor' | 'hata' | 'bos' | 'liste' = 'aciliyor';
  mesajlar: SohbetMesaji[] = [];
  private iptal: (() => void) | null = null;

  constructor(private o: SohbetOrtami) {}

  ac(tur: 'dm' | 'kanal', id: string, g: SohbetGorunumu): void {
    this.sbIstek = { tur, id };
    this.sbAnahtar = null;
    this.sbSonAnahtar = '';
    this.bekleyenBitir();
    this.gorunum = g;
    this.baslik = g.ad;
    this.altBaslik = tur === 'dm' ? 'Özel mesaj' : 'Kanal';
    this.durum = 'aciliyor';
    this.mesajlar = [];
    this.o.girdiBosalt();
    this.o.ciz('ekran');
    this.o.ac();
    this.o.post('sahne-sohbet-ac', { tur, id });
    this.o.odakla();
  }

  geldi(m: Record<string, unknown>): void {
    const r = this.sbIstek;
    if (!r) return;
    if (m.acilamadi === true) {
      this.o.bildir('Bu sohbet açılamıyor');
      if (this.o.ustte()) this.o.kapat();
      return;
    }
    if (m.anahtar !== `${r.tur}:${r.id}`) return;
    const ilk = this.sbAnahtar === null;
    this.sbAnahtar = m.anahtar;
    if (typeof m.baslik === 'string' && m.baslik) this.baslik = m.baslik;
    if (typeof m.altBaslik === 'string' && m.altBaslik) this.altBaslik = m.altBaslik;
    if (ilk) this.o.ciz('ekran');
    if (m.hata === true) {
      this.durum = 'hata';
      return this.o.ciz('akis');
    }
    if (m.yuklendi !== true) return;
    const l = (Array.isArray(m.mesajlar) ? m.mesajlar : []).filter(nesne) as unknown as SohbetMesaji[];
    const imza = l.map((x) => `${x.id}:${x.metin}:${x.duzenlendi}`).join('|');
    if (imza === this.sbSonAnahtar && this.durum !== 'aciliyor' && this.durum !== 'hata') return;
    this.sbSonAnahtar = imza;
    this.mesajlar = l;
    this.durum = l.length ? 'liste' : 'bos';
    this.o.ciz('akis');
  }

  gonder(): void {
    const metin = this.o.metin().trim().slice(0, 2000);
    if (!metin) return this.o.carp();
    if (!this.sbAnahtar) return this.o.bildir('Sohbet henüz açılmadı');
    if (this.sbBekleyen !== null) return;
    const no = ++this.sbNo;
    this.sbBekleyen = no;
    this.o.ciz('girdi');
    this.o.post('sahne-gonder', { anahtar: this.sbAnahtar, metin, no });
    this.o.tik(880);
    this.iptal = this.o.sonra(GONDERIM_BEKLE_MS, () => {
      if (this.sbBekleyen !== no) return;
      this.bekleyenBitir();
      this.o.ciz('girdi');
      this.o.bildir('Mesaj gönderilemedi');
    });
  }

  gonderildi(m: Record<string, unknown>): void {
    if (this.sbBekleyen === null || m.no !== this.sbBekleyen) return;
    this.bekleyenBitir();
    if (m.ok === true) {
      this.o.girdiBosalt();
      this.sbDibeIn = true;
      this.o.ciz('akis');
    } else this.o.bildir('Mesaj gönderilemedi');
    this.o.ciz('girdi');
  }

  komut(k: string): boolean {
    if (k === 'B') {
      this.o.kapat();
      return true;
    }
    if (k === 'A') {
      if (this.o.metin().trim()) this.gonder();
      else this.o.odakla();
      return true;
    }
    return k === 'yukari' || k === 'asagi'; // the document scrolls the flow
  }

  // A link (by its number), a file or an invitation of a message: the host opens it.
  ogeAc(mesajId: string, tur: 'baglanti' | 'dosya' | 'davet', sira = 0): void {
    if (!this.sbAnahtar) return this.o.carp();
    this.o.post('sahne-sohbet-oge', { anahtar: this.sbAnahtar, id: mesajId, tur, sira });
    this.o.tik(660);
  }

  ogeSonuc(m: Record<string, unknown>): void {
    if (m.ok !== true) return this.o.bildir(typeof m.neden === 'string' && m.neden ? m.neden : 'Açılamadı');
    if (typeof m.oda === 'string' && m.oda) {
      this.o.akor();
      this.o.odaAc(m.oda);
    }
    if (typeof m.bilgi === 'string' && m.bilgi) this.o.bildir(m.bilgi);
  }

  // The screen was closed.
  kapandi(): void {
    if (this.sbIstek) this.o.post('sahne-sohbet-kapat', {});
    this.sbIstek = null;
    this.sbAnahtar = null;
    this.bekleyenBitir();
  }

  private bekleyenBitir(): void {
    this.sbBekleyen = null;
    this.iptal?.();
    this.iptal = null;
  }
}
