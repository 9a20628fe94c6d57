// Plug-in instances kept in step with the project on the desktop host, and the sharing of
// states the user changed in a plug-in's window once they have settled.
import type { EklentiOrnekleri } from './kabukDaw';
import type { Proje } from './model';
import { canliDurumlariUygula, etkinZincir } from './zincir';

const DURULMAYAN = 5;

export interface SenkronOrtami {
  hiz: () => number;
  // the installed plug-in's path, none when it is not installed
  kuruluYol: (uid: string) => string | undefined;
}

export class EklentiSenkronu {
  // track id -> the chain panel's error for it
  readonly hatalar = new Map<string, string>();
  private surum = 0;
  private readonly projedenAlinan = new Map<string, string>();
  private readonly sonGorulen = new Map<string, string>();
  private readonly degisim = new Map<string, number>();
  private readonly bildirilen = new Set<string>();

  constructor(
    private readonly ornekler: EklentiOrnekleri,
    private readonly o: SenkronOrtami,
  ) {}

  // A newer call cancels the rest of an older one.
  async esitle(p: Proje): Promise<void> {
    const benim = ++this.surum;
    await this.ornekler.budama(p);
    for (const iz of p.izler) {
      for (const e of etkinZincir(iz)) {
        if (benim !== this.surum) return;
        if (this.ornekler.acikMi(e.id)) {
          if (!e.durum) continue;
          try {
            if (await this.ornekler.durumYaz(e.id, e.durum)) this.projedenAlinan.set(e.id, this.ornekler.ayar(e.id) ?? e.durum);
          } catch (hata) {
            console.warn('>>> [daw] uzak ayar uygulanamadi:', e.ad, hata);
          }
          continue;
        }
        const yol = this.o.kuruluYol(e.uid);
        if (!yol) continue;
        try {
          await this.ornekler.ac(e, yol, this.o.hiz(), e.durum ?? null);
          if (e.durum) this.projedenAlinan.set(e.id, this.ornekler.ayar(e.id) ?? e.durum);
          this.hatalar.delete(iz.id);
        } catch (hata) {
          console.warn('>>> [daw] eklenti acilamadi:', e.ad, hata);
          this.hatalar.set(iz.id, `${e.ad} açılamadı.`);
        }
      }
    }
  }

  // One round of state sharing: states that stayed the same since the last round go into the
  // project (without an undo entry); the project is returned unchanged when nothing settled.
  async paylasimTuru(p: Proje): Promise<Proje> {
    await this.ornekler.tumAyarlariTazele();
    const kararli = new Map<string, string>();
    for (const [id, durum] of this.ornekler.ayarHaritasi()) {
      if (this.projedenAlinan.get(id) === durum) continue;
      if (this.sonGorulen.get(id) === durum) {
        this.degisim.delete(id);
        kararli.set(id, durum);
        continue;
      }
      this.sonGorulen.set(id, durum);
      const n = (this.degisim.get(id) ?? 0) + 1;
      this.degisim.set(id, n);
      if (n >= DURULMAYAN && !this.bildirilen.has(id)) {
        this.bildirilen.add(id);
        console.warn(`>>> [daw] ${id}: eklenti ayar blogu durulmuyor; ayarlari paylasilmayacak.`);
      }
    }
    return kararli.size ? canliDurumlariUygula(p, (id) => kararli.get(id)) : p;
  }
}
