// What the main screen keeps an eye on outside the open conversation: recent partners,
// pins and closed conversations, the newest message of every direct conversation and text
// channel, unread and mention counts, popups through the notification sender, and the
// taskbar badge. One store per main screen; the sidebar reads it through hooks.
import { useEffect, useRef, useSyncExternalStore } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../../uygulama';
import type { Arka } from '../../arka';
import { bildirimGonder, grupMesajSesi, gorevCubuguRozeti } from '../../bildirim';
import { confirmDialog } from '../../ortak/kit/onay';
import { toplulukYoneticisi } from '../../arka/kurallar';
import { izinVar, IZIN } from '../izinler';
import { useAnaEkran } from '../baglam';
import type { Topluluk } from '../anaDurumu';
import { dmMesajiKarari, grupAnligiUygula, kanalMesajiKarari, odaKimligi, rozetToplami, uzaktakiEtiketler, type Acilir, type BildirimKaydi, type ListeKisisi } from './dmListesi';
import { grupAvatari } from './grupAvatari';
import { kisiselKayit } from '../kisiselDepo';
import { bildirimTercihi, sessizKanal, susturulmus } from '../kisiselTercihler';
import { etiketlerMi, mesajOku, onizlemeMetni } from './mesaj';
import { gruptanAyril } from './grupUyeligi';
import { depoJsonOku, yerelDepo, yerelYaz } from '../../ortak/depo';

export type Es = ListeKisisi;

export interface IzlemeDurumu {
  yakin: string[];
  sabit: string[];
  kapali: string[];
  okunmamis: Record<string, number>;
  kanalEtiket: Record<string, number>;
  kanalSon: Record<string, string>;
  kanalGorulen: Record<string, string>;
  onizleme: Record<string, { metin: string; benim: boolean; zaman: number }>;
  bildirimler: BildirimKaydi[]; // notifications/{uid}, newest first
  islenen: string[]; // mention notifications already counted
  sonZaman: Record<string, number>;
  mesajSayisi: Record<string, number>; // pinned partners: messages held, up to SAYI_SINIRI
  esler: Record<string, Es>;
  arkadaslar: string[];
}

const ANAHTARLAR = {
  sabit: 'quvana_pinned_dms',
  kapali: 'quvana_closed_dms',
  okunmamis: 'quvana_unread_dms',
  kanalEtiket: 'quvana_unread_channel_mentions',
  kanalGorulen: 'quvana_kanal_son_gorulen',
  islenen: 'quvana_islenen_etiketler',
} as const;

function oku<T>(anahtar: string, bos: T): T {
  const v = depoJsonOku(yerelDepo, anahtar);
  if (v == null || typeof v !== 'object' || Array.isArray(v) !== Array.isArray(bos)) return bos;
  return v as T;
}
const yaz = (anahtar: string, v: unknown) => yerelYaz(anahtar, JSON.stringify(v));

function ilkDurum(): IzlemeDurumu {
  return {
    yakin: [],
    sabit: oku<string[]>(ANAHTARLAR.sabit, []),
    kapali: oku<string[]>(ANAHTARLAR.kapali, []),
    okunmamis: oku<Record<string, number>>(ANAHTARLAR.okunmamis, {}),
    kanalEtiket: oku<Record<string, number>>(ANAHTARLAR.kanalEtiket, {}),
    kanalSon: {},
    kanalGorulen: oku<Record<string, string>>(ANAHTARLAR.kanalGorulen, {}),
    onizleme: {},
    bildirimler: [],
    islenen: oku<string[]>(ANAHTARLAR.islenen, []),
    sonZaman: {},
    mesajSayisi: {},
    esler: {},
    arkadaslar: [],
  };
}

let durum: IzlemeDurumu = ilkDurum();
const dinleyenler = new Set<() => void>();

export function izlemeGuncelle(f: (d: IzlemeDurumu) => Partial<IzlemeDurumu>): void {
  const degisim = f(durum);
  durum = { ...durum, ...degisim };
  for (const k of Object.keys(degisim) as (keyof IzlemeDurumu)[]) {
    const a = (ANAHTARLAR as Record<string, string>)[k];
    if (a) yaz(a, durum[k]);
  }
  dinleyenler.forEach((d) => d());
}
export function useIzleme<T>(sec: (d: IzlemeDurumu) => T): T {
  return useSyncExternalStore(
    (d) => {
      dinleyenler.add(d);
      return () => dinleyenler.delete(d);
    },
    () => sec(durum),
  );
}

// --- operations ------------------------------------------------------------------------

export const cikar = (l: readonly string[], id: string) => l.filter((x) => x !== id);
export const ekle = (l: readonly string[], id: string) => (l.includes(id) ? [...l] : [...l, id]);

export function sohbetAcildi(es: string): void {
  izlemeGuncelle((d) => ({ kapali: cikar(d.kapali, es), okunmamis: { ...d.okunmamis, [es]: 0 }, yakin: ekle(d.yakin, es) }));
}
export function sohbeteGonderildi(es: string): void {
  izlemeGuncelle((d) => ({ kapali: cikar(d.kapali, es), yakin: ekle(d.yakin, es) }));
}
export function kanalAcildi(kanal: string): void {
  izlemeGuncelle((d) => ({
    kanalEtiket: { ...d.kanalEtiket, [kanal]: 0 },
    kanalGorulen: d.kanalSon[kanal] ? { ...d.kanalGorulen, [kanal]: d.kanalSon[kanal] } : d.kanalGorulen,
  }));
}
// "Okundu Olarak İşaretle" on channels: their counters go and so do their mention notifications.
export function kanallariOkunduYap(arka: Pick<Arka, 'db'>, uid: string, kanallar: readonly string[]): void {
  for (const k of kanallar) kanalAcildi(k);
  for (const b of durum.bildirimler)
    if (b.kind === 'etiket' && typeof b.refId === 'string' && kanallar.includes(b.refId)) void arka.db.ref(`notifications/${uid}/${b.id}`).remove().catch(() => undefined);
}
export const SAYI_SINIRI = 500;
const SABITLER_OTURMA_MS = 8000;

// Leaving a group: the last member deletes it, anyone else writes the others back.
export async function gruptanCik(arka: Arka, uid: string, g: Es): Promise<boolean> {
  const tamam = await confirmDialog({
    baslik: 'Gruptan Çık',
    metin: `“${g.ad || 'Grup'}” grubundan çıkacaksın. Mesajlar ve aramalar artık sana gelmeyecek; geri dönmek için birinin seni yeniden eklemesi gerekir.`,
    onayMetni: 'Gruptan Çık',
    tehlikeli: true,
  });
  if (!tamam) return false;
  try {
    await gruptanAyril(arka.belgeler, g.id, uid);
  } catch (e) {
    console.log('>>> [grup] cikilamadi (Firestore kurali yayinlandi mi?):', e);
    toast.error('Gruptan çıkılamadı. Biraz sonra yeniden dene.');
    return false;
  }
  izlemeGuncelle((d) => {
    const esler = { ...d.esler };
    delete esler[g.id];
    return { esler };
  });
  toast.success('Gruptan çıktın.');
  return true;
}

export function sabitle(es: string): void {
  izlemeGuncelle((d) => (d.sabit.includes(es) ? { sabit: cikar(d.sabit, es) } : { sabit: ekle(d.sabit, es), kapali: cikar(d.kapali, es) }));
}
export function okunduYap(es: string): void {
  izlemeGuncelle((d) => ({ okunmamis: { ...d.okunmamis, [es]: 0 } }));
}

// --- the watchers --------------------------------------------------------------------------

const gorunurVeOdakta = () => !document.hidden && document.hasFocus();

export function herkesEtiketiGecerli(c: Topluluk | null | undefined, yazar: string): boolean {
  if (!c) return true;
  return toplulukYoneticisi(c, yazar) || izinVar(c, yazar, IZIN.MANAGE_MESSAGES);
}

export function SohbetIzleyicisi() {
  const { arka } = useUygulama();
  const ana = useAnaEkran();
  const { uid, topluluklar } = ana;
  const anlik = useRef(ana);
  anlik.current = ana;
  const sayfaBaslangici = useRef(Date.now());
  const yakin = useIzleme((d) => d.yakin);
  const arkadaslar = useIzleme((d) => d.arkadaslar);
  const esler = useIzleme((d) => d.esler);
  const okunmamis = useIzleme((d) => d.okunmamis);
  const kanalEtiket = useIzleme((d) => d.kanalEtiket);

  // A new main screen (another account) starts from what this device kept.
  useEffect(() => {
    durum = ilkDurum();
    dinleyenler.forEach((d) => d());
  }, [uid]);

  const ac = (a: Acilir, git: () => void) =>
    bildirimGonder({ tur: a.tur, baslik: a.baslik, baglam: a.baglam, govde: a.govde, avatar: a.avatar, ac: git });

  // Recent partners.
  useEffect(
    () =>
      arka.db.ref(`recent_dms/${uid}`).on(
        'value',
        (a) => {
          const v = (a.val() ?? {}) as Record<string, unknown>;
          izlemeGuncelle((d) => {
            let y = d.yakin;
            const zaman = { ...d.sonZaman };
            for (const [id, t] of Object.entries(v)) {
              if (!y.includes(id) && !d.kapali.includes(id)) y = [...y, id];
              if (typeof t === 'number') zaman[id] = Math.max(zaman[id] ?? 0, t);
            }
            return { yakin: y, sonZaman: zaman };
          });
        },
        () => undefined,
      ),
    [arka, uid],
  );

  // Friends and groups.
  useEffect(() => {
    const b1 = arka.belgeler.collection(`users/${uid}/friends`).onSnapshot(
      (s) => izlemeGuncelle(() => ({ arkadaslar: s.docs.map((b) => b.id) })),
      () => undefined,
    );
    const b2 = arka.belgeler.collection('groups').where('memberIds', 'array-contains', uid).onSnapshot(
      (s) => {
        let cikan: string[] = [];
        izlemeGuncelle((d) => {
          const r = grupAnligiUygula(d, s.docs.map((b) => ({ id: b.id, v: b.data() ?? {} })), (id) => grupAvatari(id));
          cikan = r.cikan;
          // the stored lists are written only when a group went, so a snapshot never
          // overwrites what another page of this device stored meanwhile
          return cikan.length ? { esler: r.esler, yakin: r.yakin, sabit: r.sabit, kapali: r.kapali } : { esler: r.esler };
        });
        // Taken out of the open group: its conversation closes.
        const a = anlik.current;
        if (a.gorunum === 'dm' && a.es && cikan.includes(a.es)) a.toplulukAc('home');
      },
      (e) => console.log('>>> [grup] gruplar izlenemedi:', e),
    );
    return () => {
      b1();
      b2();
    };
  }, [arka, uid]);

  // Pinned conversations are ordered by how many messages they hold, read again whenever
  // the pins or the groups change.
  const sabitler = useIzleme((d) => d.sabit.join(','));
  const gruplar = useIzleme((d) => Object.keys(d.esler).filter((id) => d.esler[id].grup).sort().join(','));
  useEffect(() => {
    let bitti = false;
    const koy = (id: string, n: number) => !bitti && izlemeGuncelle((d) => ({ mesajSayisi: { ...d.mesajSayisi, [id]: n } }));
    for (const id of sabitler.split(',').filter(Boolean)) {
      arka.db.ref(`dms/${odaKimligi(uid, id)}/messages`).orderByKey().limitToLast(SAYI_SINIRI).get().then(
        (a) => {
          let n = 0;
          a.forEach(() => void n++);
          koy(id, n);
        },
        (e) => {
          console.log(`>>> [siralama] ${id} mesaj sayisi okunamadi:`, e);
          koy(id, 0);
        },
      );
    }
    return () => {
      bitti = true;
    };
  }, [arka, uid, sabitler, gruplar]);

  // Profiles of partners that are not known yet.
  const ortaklar = [...new Set([...arkadaslar, ...yakin, ...sabitler.split(',').filter(Boolean), ...Object.keys(esler)])].filter((id) => id !== uid);
  const anahtar = ortaklar.join(',');
  const eksik = useRef(new Set<string>()); // accounts the server says do not exist
  useEffect(() => {
    for (const id of anahtar.split(',').filter(Boolean)) {
      if (durum.esler[id]) continue;
      void arka.belgeler.doc(`users/${id}`).get().then(
        (b) => {
          const v = b.data();
          if (!v) {
            eksik.current.add(id);
            return;
          }
          izlemeGuncelle((d) => ({
            esler: { ...d.esler, [id]: { id, ad: String(v.fullName || v.name || 'Müzisyen'), avatar: String(v.avatar ?? ''), username: String(v.username ?? '') } },
          }));
        },
        (e) => console.log('Error listening to non-friend DM profile:', e),
      );
    }
  }, [arka, anahtar]);

  // Once the pins have settled, pins and recent entries of deleted accounts are dropped.
  useEffect(() => {
    const t = setTimeout(() => {
      const dusen = [...eksik.current].filter((id) => !id.startsWith('g') && !durum.esler[id]?.grup);
      if (!dusen.length) return;
      console.log('>>> [sol bar] hesabi bulunamayan sabitler dusuruldu:', dusen);
      for (const id of dusen) eksik.current.delete(id);
      izlemeGuncelle((d) => ({ sabit: d.sabit.filter((x) => !dusen.includes(x)), yakin: d.yakin.filter((x) => !dusen.includes(x)) }));
    }, SABITLER_OTURMA_MS);
    return () => clearTimeout(t);
  }, [sabitler]);

  // The newest message of every direct conversation.
  useEffect(() => {
    const kapat: (() => void)[] = [];
    const yalnizca = anlik.current.profil?.yalnizcaArkadaslar ?? false;
    for (const id of anahtar.split(',').filter(Boolean)) {
      const grup = durum.esler[id]?.grup;
      if (yalnizca && !grup && !durum.arkadaslar.includes(id)) continue;
      let ilk = true;
      let son = '';
      kapat.push(
        arka.db.ref(`dms/${odaKimligi(uid, id)}/messages`).orderByKey().limitToLast(1).on(
          'value',
          (a) => {
            let m = null as ReturnType<typeof mesajOku> | null;
            a.forEach((c) => void (m = mesajOku(c.key!, c.val())));
            if (!m) {
              ilk = false;
              return;
            }
            const msg = m as ReturnType<typeof mesajOku>;
            // A partner that turns up later (a first message) is watched from then on: its
            // first snapshot counts when the message was written after the page started.
            const ilkti = ilk && msg.zaman <= sayfaBaslangici.current;
            ilk = false;
            izlemeGuncelle((d) => ({
              yakin: ilkti && d.kapali.includes(id) ? d.yakin : ekle(d.yakin, id),
              kapali: ilkti ? d.kapali : cikar(d.kapali, id),
              sonZaman: { ...d.sonZaman, [id]: Math.max(d.sonZaman[id] ?? 0, msg.zaman) },
              onizleme: { ...d.onizleme, [id]: { metin: onizlemeMetni(msg), benim: msg.userId === uid, zaman: msg.zaman } },
            }));
            const yeni = msg.id > son;
            son = msg.id > son ? msg.id : son;
            const s = anlik.current;
            const acik = s.gorunum === 'dm' && s.es === id;
            const e = durum.esler[id];
            const k = dmMesajiKarari({
              m: msg,
              uid,
              ilk: ilkti,
              yeni,
              acik,
              bakiyor: acik && gorunurVeOdakta(),
              grup: grup ? { ad: e?.ad ?? '' } : null,
              esAdi: e?.ad ?? '',
              esAvatari: e?.avatar,
              susturuldu: susturulmus(kisiselKayit().susturulanKisiler, id, Date.now()),
              yoksayildi: kisiselKayit().yoksayilan.includes(msg.userId),
              beniEtiketler: etiketlerMi(msg.content, s.profil?.username, true),
            });
            if (k.okunmamis) izlemeGuncelle((d) => ({ okunmamis: { ...d.okunmamis, [id]: (d.okunmamis[id] ?? 0) + 1 } }));
            if (k.grupSesi) grupMesajSesi();
            if (k.acilir) ac(k.acilir, () => anlik.current.sohbetAc(id));
          },
          (e) => console.log('>>> [dm] izlenemedi:', id, e),
        ),
      );
    }
    return () => kapat.forEach((k) => k());
  }, [arka, uid, anahtar]);

  // The newest message of every text channel of the user's communities.
  const kanallar = topluluklar.flatMap((c) => c.channels.filter((k) => k.type === 'text').map((k) => `${c.id}\u0000${k.id}\u0000${k.name}`));
  const kanalAnahtari = kanallar.join('\u0001');
  useEffect(() => {
    const kapat: (() => void)[] = [];
    for (const g of kanalAnahtari.split('\u0001').filter(Boolean)) {
      const [cid, kid, kad] = g.split('\u0000');
      let ilk = true;
      let son = '';
      kapat.push(
        arka.db.ref(`channels/${kid}/messages`).orderByKey().limitToLast(1).on(
          'value',
          (a) => {
            let bulunan: ReturnType<typeof mesajOku> | null = null;
            a.forEach((c) => void (bulunan = mesajOku(c.key!, c.val())));
            const ilkti = ilk;
            ilk = false;
            if (!bulunan) return;
            const m = bulunan as ReturnType<typeof mesajOku>;
            izlemeGuncelle((d) => {
              const gorulen = { ...d.kanalGorulen };
              if (m.userId === uid || (ilkti && !gorulen[kid])) gorulen[kid] = m.id;
              return { kanalSon: { ...d.kanalSon, [kid]: m.id }, kanalGorulen: gorulen };
            });
            const yeni = m.id > son;
            son = yeni ? m.id : son;
            const s = anlik.current;
            const bakiyor = s.gorunum === 'home' && s.kanal === kid && gorunurVeOdakta();
            if (bakiyor) izlemeGuncelle((d) => ({ kanalGorulen: { ...d.kanalGorulen, [kid]: m.id } }));
            const c = s.topluluklar.find((t) => t.id === cid);
            const t = kisiselKayit();
            const k = kanalMesajiKarari({
              m,
              uid,
              ilk: ilkti,
              yeni,
              bakiyor,
              yoksayildi: t.yoksayilan.includes(m.userId),
              secim: bildirimTercihi(t, kid, cid),
              sessiz: sessizKanal(t, kid, cid, Date.now()),
              yazarSusturuldu: susturulmus(t.susturulanKisiler, m.userId, Date.now()),
              beniEtiketler: etiketlerMi(m.content, s.profil?.username, herkesEtiketiGecerli(c, m.userId)),
              yer: `${c?.name ?? 'Topluluk'} · #${kad}`,
            });
            if (k.etiket) izlemeGuncelle((d) => ({ kanalEtiket: { ...d.kanalEtiket, [kid]: (d.kanalEtiket[kid] ?? 0) + 1 } }));
            if (k.acilir)
              ac(k.acilir, () => {
                anlik.current.toplulukAc(cid);
                anlik.current.kanalAc(kid);
              });
          },
          () => undefined,
        ),
      );
    }
    return () => kapat.forEach((k) => k());
  }, [arka, uid, kanalAnahtari]);

  // Mention notifications that arrived while away raise the channels' counts once.
  useEffect(
    () =>
      arka.db.ref(`notifications/${uid}`).on(
        'value',
        (a) => {
          const v = (a.val() ?? {}) as Record<string, Record<string, unknown>>;
          const liste = Object.entries(v)
            .map(([id, b]) => ({ ...(b && typeof b === 'object' ? b : {}), id }) as BildirimKaydi)
            .sort((x, y) => (Number(y.at) || 0) - (Number(x.at) || 0));
          const s = anlik.current;
          const r = uzaktakiEtiketler(liste, {
            islenen: durum.islenen,
            okunan: oku<string[]>('quvana_okunan_bildirimler', []),
            simdi: Date.now(),
            sayfaBaslangici: sayfaBaslangici.current,
            bakilanKanal: s.gorunum === 'home' && gorunurVeOdakta() ? s.kanal : null,
          });
          izlemeGuncelle((d) => {
            const k = { ...d.kanalEtiket };
            for (const [id, n] of Object.entries(r.artis)) k[id] = (k[id] ?? 0) + n;
            return { bildirimler: liste, islenen: r.islenen, kanalEtiket: k };
          });
        },
        () => undefined,
      ),
    [arka, uid],
  );

  // Opening a conversation or a channel clears its counters; a channel's mention
  // notifications go with it.
  useEffect(() => {
    if (ana.gorunum === 'dm' && ana.es) sohbetAcildi(ana.es);
    if (ana.gorunum === 'home' && ana.kanal) {
      kanalAcildi(ana.kanal);
      for (const b of durum.bildirimler)
        if (b.kind === 'etiket' && b.refId === ana.kanal) void arka.db.ref(`notifications/${uid}/${b.id}`).remove().catch(() => undefined);
    }
  }, [arka, uid, ana.gorunum, ana.es, ana.kanal]);

  // The taskbar badge.
  useEffect(() => {
    void gorevCubuguRozeti(rozetToplami(okunmamis, kanalEtiket));
  }, [okunmamis, kanalEtiket]);

  return null;
}

// what the sidebar shows lives beside it; its callers import it from here
export { GrupResmi, useKanalOkunma, dmListesiSirasi, useRaySohbetleri, useDmListesi } from './kenarSohbetleri';

// The open conversation as the title bar names it: the group's or the partner's name;
// nothing while its profile has not loaded.
export function useSohbetBasligi(id: string | null): { ad?: string; grup?: boolean } | undefined {
  const e = useIzleme((d) => (id ? d.esler[id] : undefined));
  return e && { ad: e.ad, grup: !!e.grup };
}
