// Direct and group calls between pages signed in to a real quvana-sunucu, from Node: ringing,
// answering, declining, the time-outs and the caller's call-log line. The voice room is a
// stand-in that records what the call asked of it.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import WebSocket from 'ws';
import { arkaOlustur, sunucuTasimasi, type Arka } from '../../src/arka/index';
import { bekle as kosulBekle, yeniEposta } from '../../src/arka/sozlesme';
import { AramaYoneticisi, ikiliOda, kanalDavetiMetni, type AramaOrtami, type Davet } from '../../src/cagri/arama';
import { aramaKaydiOku } from '../../src/cagri/aramaKaydi';
import { sunucuBaslat, sunucuVar, SUNUCU_PROGRAMI, type TestSunucusu } from './arka_sunucu';

const bekle = (k: () => boolean) => kosulBekle(k, 20_000);
async function kosulBekleA(k: () => Promise<boolean>): Promise<void> {
  const son = Date.now() + 20_000;
  while (!(await k())) {
    if (Date.now() > son) throw new Error('beklenen durum gelmedi');
    await new Promise((r) => setTimeout(r, 50));
  }
}

interface Taraf {
  uid: string;
  arka: Arka;
  y: AramaYoneticisi;
  oda: { bagli: string | null; gecmis: string[] };
  bilgiler: string[];
  hatalar: string[];
  gelen: string[];
}

describe.skipIf(!sunucuVar)(`calls on quvana-sunucu (${SUNUCU_PROGRAMI})`, () => {
  let s: TestSunucusu;
  const acik: Taraf[] = [];

  async function taraf(ad: string, ek: Partial<AramaOrtami> = {}): Promise<Taraf> {
    const arka = arkaOlustur(sunucuTasimasi({ http: s.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
    const k = await arka.auth.createUserWithEmailAndPassword(yeniEposta(), 'gizli-sifre-1');
    const oda = { bagli: null as string | null, gecmis: [] as string[] };
    const t: Taraf = { uid: k.uid, arka, oda, bilgiler: [], hatalar: [], gelen: [], y: null as unknown as AramaYoneticisi };
    t.y = new AramaYoneticisi({
      db: arka.db,
      uid: k.uid,
      kullanici: () => ({ ad, avatar: '', enstruman: 'Bas' }),
      oda: {
        bagliOda: () => oda.bagli,
        baglaniyor: () => oda.bagli !== null,
        baglan: async (r) => void (oda.gecmis.push(`+${r}`), (oda.bagli = r)),
        ayril: async () => void (oda.gecmis.push(`-${oda.bagli}`), (oda.bagli = null)),
      },
      bilgi: (m) => t.bilgiler.push(m),
      hata: (m) => t.hatalar.push(m),
      aramaGeldi: (g) => t.gelen.push(g.roomId),
      ...ek,
    });
    t.y.baslat();
    acik.push(t);
    return t;
  }

  async function kayitlar(t: Taraf, oda: string) {
    const v = (await t.arka.db.ref(`dms/${oda}/messages`).once('value')).val() as Record<string, Record<string, unknown>> | null;
    return Object.values(v ?? {}).filter((m) => m.type === 'call_log');
  }
  const kayitVar = async (t: Taraf, oda: string) => (await kayitlar(t, oda)).length > 0;
  const kayitBekle = async (t: Taraf, oda: string) => {
    await kosulBekleA(() => kayitVar(t, oda));
    return kayitlar(t, oda);
  };
  const kayitYok = async (t: Taraf, yol: string) => (await t.arka.db.ref(yol).once('value')).val() === null;

  beforeAll(async () => {
    s = await sunucuBaslat();
  });
  afterAll(async () => {
    acik.forEach((t) => {
      t.y.kapat();
      t.arka.kapat();
    });
    await s?.kapat();
  });

  test('ring, answer, both in the call room, hang up: one completed call-log line', async () => {
    const a = await taraf('Ayşe');
    const b = await taraf('Bora');
    const oda = ikiliOda(a.uid, b.uid);
    expect(await a.y.dogrudanAra(b.uid)).toBe(true);
    expect(a.oda.bagli).toBe(oda); // the caller waits in the call room
    await bekle(() => b.gelen.length === 1 && b.y.durum.arama?.status === 'calling');
    expect(b.gelen).toEqual([oda]);
    expect(b.y.durum.arama).toMatchObject({ callerId: a.uid, callerName: 'Ayşe', callerInstrument: 'Bas' });
    expect(await kayitYok(b, `voice_invites/${b.uid}`)).toBe(true); // read once, then gone
    // the ring waits 1240 ms for the caller, the callee's rings at once
    expect(a.y.durum.zilBaslangic - a.y.simdi()).toBeGreaterThan(0);

    await b.y.cevapla(oda);
    expect(b.oda.bagli).toBe(oda);
    await bekle(() => a.y.durum.arama?.status === 'connected' && b.y.durum.arama?.status === 'connected');

    await a.y.bitir(oda);
    await bekle(() => b.y.durum.arama === null && b.oda.bagli === null);
    expect(b.bilgiler).toContain('Arama sonlandırıldı.');
    expect(a.oda.gecmis).toEqual([`+${oda}`, `-${oda}`]);
    const l = await kayitBekle(b, oda);
    expect(l).toHaveLength(1);
    expect(aramaKaydiOku(l[0].aramaKaydi)).toMatchObject({ sonuc: 'tamamlandi', arayanId: a.uid, arayanAd: 'Ayşe', grup: false });
    expect(l[0].userId).toBe(a.uid);
    expect(l[0].content).toMatch(/^Ayşe bir arama başlattı, .* sürdü\.$/);
    expect(await kayitYok(a, `calls/${oda}`)).toBe(true);
  });

  test('a declined call ends on both sides with one missed-call line', async () => {
    const a = await taraf('Ayşe');
    const b = await taraf('Bora');
    const oda = ikiliOda(a.uid, b.uid);
    await a.y.dogrudanAra(b.uid);
    await bekle(() => b.y.durum.arama?.status === 'calling');
    await b.y.bitir(oda);
    await bekle(() => a.y.durum.arama === null && a.oda.bagli === null);
    expect(a.bilgiler).toContain('Arama sonlandırıldı.');
    const l = await kayitBekle(a, oda);
    expect(l.map((m) => m.content)).toEqual(['Ayşe kullanıcısından gelen cevapsız arama.']);
    expect(b.oda.gecmis).toEqual([]);
  });

  test('no answer: the caller times out with a missed call, the callee stops ringing a little later', async () => {
    const sureler = { cevapsiz: 1500, ekSure: 1500 };
    const a = await taraf('Ayşe', { sureler });
    const b = await taraf('Bora', { sureler });
    const oda = ikiliOda(a.uid, b.uid);
    await a.y.dogrudanAra(b.uid);
    await bekle(() => b.y.durum.arama?.status === 'calling');
    await bekle(() => a.y.durum.arama === null);
    expect(a.bilgiler).toContain('Cevap alınamadı.');
    expect((await kayitBekle(a, oda)).map((m) => (m.aramaKaydi as { sonuc: string }).sonuc)).toEqual(['cevapsiz']);
    await bekle(() => b.y.durum.arama === null);
    expect(b.y.durum.sekme).toBe('chat');
    expect(await kayitYok(a, `calls/${oda}`)).toBe(true);
  });

  test('a callee already in a call drops the new invitation; a forged room is ignored; friends-only declines', async () => {
    const a = await taraf('Ayşe');
    const c = await taraf('Cem');
    const b = await taraf('Bora');
    await a.y.dogrudanAra(b.uid);
    await bekle(() => b.y.durum.arama?.status === 'calling');
    // Cem rings Bora during Ayşe's call: consumed and ignored
    await c.y.dogrudanAra(b.uid);
    await kosulBekleA(() => kayitYok(c, `calls/${ikiliOda(c.uid, b.uid)}`).then((x) => !x));
    await kosulBekleA(() => kayitYok(b, `voice_invites/${b.uid}`));
    expect(b.gelen).toHaveLength(1);
    expect(b.y.durum.arama?.callerId).toBe(a.uid);
    await c.y.bitir(ikiliOda(c.uid, b.uid));
    await a.y.bitir(ikiliOda(a.uid, b.uid));
    await bekle(() => b.y.durum.arama === null);

    // an invitation naming another pair's room is dropped and that room's call stays
    const d = await taraf('Deniz');
    await a.y.dogrudanAra(b.uid);
    await bekle(() => b.y.durum.arama?.status === 'calling');
    const sahte = await taraf('Sahte');
    const gelenOnce = d.gelen.length;
    await sahte.arka.db.ref(`voice_invites/${d.uid}`).set({
      kind: 'direct_call', roomId: ikiliOda(a.uid, b.uid), inviterId: sahte.uid, inviterName: 'x', timestamp: { '.sv': 'timestamp' },
    });
    await kosulBekleA(() => kayitYok(d, `voice_invites/${d.uid}`));
    expect(d.y.durum.izlenen).toBeNull();
    expect(d.gelen.length).toBe(gelenOnce);
    expect(b.y.durum.arama?.status).toBe('calling');
    await a.y.bitir(ikiliOda(a.uid, b.uid));
    await bekle(() => b.y.durum.arama === null);

    // someone who takes calls only from friends declines silently
    const f = await taraf('Feride');
    const e = await taraf('Ece', { kabulEder: async () => false });
    const odaFE = ikiliOda(f.uid, e.uid);
    await f.y.dogrudanAra(e.uid);
    await bekle(() => f.y.durum.arama === null && f.bilgiler.includes('Arama sonlandırıldı.'));
    expect(e.gelen).toEqual([]);
    expect(await kayitYok(f, `calls/${odaFE}`)).toBe(true);
  });

  test('voice-channel invitation: a toast for the invitee, a message in the conversation; refused outside a channel or the community', async () => {
    const a = await taraf('Ayşe');
    const kanallar: Davet[] = [];
    const b = await taraf('Bora', { kanalDaveti: (d) => kanallar.push(d) });
    const kanal = { channelId: 'c-1-ses', channelName: 'Prova', communityId: 'c-1', toplulukAdi: 'Caz Kulübü' };
    expect(await a.y.kanalaDavetEt(b.uid, { ...kanal, bagli: false, uyeMi: true })).toBe(false);
    expect(await a.y.kanalaDavetEt(b.uid, { ...kanal, bagli: true, uyeMi: false })).toBe(false);
    expect(a.hatalar).toEqual(['Ses kanalına bağlı değilsiniz. Önce bir kanala katılın.', 'Bu kişi "Caz Kulübü" üyesi değil.']);
    expect(await a.y.kanalaDavetEt(b.uid, { ...kanal, bagli: true, uyeMi: true })).toBe(true);
    await bekle(() => kanallar.length === 1);
    expect(kanalDavetiMetni(kanallar[0])).toBe('Ayşe sizi "Prova" kanalına davet etti. Katılmak için tıklayın.');
    await kosulBekleA(() => kayitYok(b, `voice_invites/${b.uid}`));
    const m = Object.values(((await b.arka.db.ref(`dms/${ikiliOda(a.uid, b.uid)}/messages`).once('value')).val() as Record<string, Record<string, unknown>>) ?? {});
    expect(m).toHaveLength(1);
    expect(m[0]).toMatchObject({ userId: a.uid, voiceInvite: { roomId: 'c-1-ses', channelName: 'Prova', communityId: 'c-1' } });
    expect(m[0].content).toMatch(/^"Prova" ses kanalına davetlisin: http.*\?ses=c-1-ses&t=c-1$/);
  });

  test('group call: one member declines and it rings on for the others; the caller cancels every invitation', async () => {
    const a = await taraf('Ayşe');
    const b = await taraf('Bora');
    const c = await taraf('Cem');
    const grup = `g${Date.now().toString(36)}_${a.uid.slice(0, 4)}`;
    const uyeler = [a.uid, b.uid, c.uid];
    await a.arka.belgeler.doc(`groups/${grup}`).set({ id: grup, name: 'Grup', memberIds: uyeler });
    expect(await a.y.grupAra(grup, uyeler, 'Caz Üçlüsü')).toBe(true);
    await bekle(() => b.y.durum.arama?.status === 'calling' && c.y.durum.arama?.status === 'calling');
    expect(b.y.durum.arama?.grupId).toBe(grup);
    await b.y.bitir(grup);
    await bekle(() => b.y.durum.arama === null);
    expect(await kayitYok(c, `calls/${grup}`)).toBe(false);
    expect(c.y.durum.arama?.status).toBe('calling');
    await a.y.bitir(grup);
    await bekle(() => c.y.durum.arama === null);
    expect(await kayitYok(a, `calls/${grup}`)).toBe(true);
    const l = await kayitBekle(c, grup);
    expect(l.map((m) => m.content)).toEqual(['Ayşe kullanıcısından gelen cevapsız grup araması.']);
  });
});
