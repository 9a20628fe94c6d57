import { afterEach, expect, test } from 'vitest';
import { KonserYonlendirici, type KonserIstemcisi, type KonserOlaylari } from './konserYonlendirme';
import { girdileriSifirla, sahneBaglamiAyarla } from './konserGirdileri';
import type { Kayit } from './odaKurallari';
import type { SesTuru } from './sfuBilet';

afterEach(girdileriSifirla);

const SIMDI = 1_000_000;

function kur(esler: Record<string, Kayit>) {
  const kendi: Kayit = { accountId: 'ben', timestamp: SIMDI - 60_000 };
  const olaylar: string[] = [];
  let ol: KonserOlaylari | null = null;
  let baglanCoz: (() => void) | null = null;
  const istemci: KonserIstemcisi & { abonelik: string[] } = {
    bagli: false,
    salonVar: false,
    abonelik: [],
    baglan: () => new Promise<boolean>((ok) => (baglanCoz = () => ((istemci as { bagli: boolean }).bagli = true, ok(true)))),
    yayinda: () => false,
    yayinla: async (tur: SesTuru) => (olaylar.push(`yayinla ${tur}`), true),
    yayiniBirak: async () => undefined,
    abonelikAyarla: (l) => (istemci.abonelik = l.map((x) => `${x.es}:${x.tur}`)),
    sustur: async () => undefined,
    kapat: () => void olaylar.push('kapat'),
  };
  const y = new KonserYonlendirici(
    {
      peerId: 'p-ben',
      kendiKaydi: () => kendi,
      esler: () => Object.entries(esler).map(([id, kayit]) => ({ id, kayit })),
      susturuldu: () => false,
      mikrofonIzi: () => null,
      kaydaYaz: async (a) => void (Object.assign(kendi, a), olaylar.push(`yaz ${JSON.stringify(a)}`)),
      dogrudanAc: (id) => void olaylar.push(`ac ${id}`),
      dogrudanKapat: (id) => void olaylar.push(`kapat ${id}`),
      sesBagla: (id) => void olaylar.push(`bagla ${id}`),
      sesCoz: (id) => void olaylar.push(`coz ${id}`),
      gunluk: () => undefined,
    },
    (o) => ((ol = o), istemci),
    () => SIMDI,
  );
  return { y, olaylar, istemci, baglandi: async () => (baglanCoz!(), await Promise.resolve(), await Promise.resolve()), ol: () => ol! };
}

const roller = (hesap: string | null) => (hesap === 'm' ? ['muzisyen'] : ['dinleyici']);

test('stage inactive: nothing happens and nobody is left out of the mesh', () => {
  const k = kur({ m: { accountId: 'm', konserYayin: 1 } });
  k.y.planla();
  expect(k.olaylar).toEqual([]);
  expect(k.y.udpDisi().size).toBe(0);
});

test('a listener on the server loses its direct links to server listeners and a publishing musician, hears the musician from the server, and gets them back when the event ends', async () => {
  const k = kur({
    l2: { accountId: 'l2', konserSfu: 1, timestamp: SIMDI - 5000 },
    m: { accountId: 'm', konserSfu: 1, konserYayin: 1, timestamp: SIMDI - 60_000 },
    yeni: { accountId: 'yeni', timestamp: SIMDI - 20_000 },
    c: { accountId: 'c', zincir: 'm', timestamp: SIMDI - 60_000 },
  });
  sahneBaglamiAyarla({ aktif: true, roller });
  k.y.planla();
  // not yet on the server: every link stays
  expect(k.olaylar).toEqual([]);
  await k.baglandi();
  k.y.planla();
  expect(k.olaylar).toEqual(['yaz {"konserSfu":1,"konserYayin":null}', 'kapat l2', 'kapat m']);
  expect(k.istemci.abonelik).toEqual(['m:muzisyen']);
  // the engine's UDP list leaves out the excluded and, for a non-musician, the chain singer
  expect([...k.y.udpDisi()].sort()).toEqual(['c', 'l2', 'm']);

  k.olaylar.length = 0;
  const iz = { readyState: 'live' } as MediaStreamTrack;
  k.ol().iz('m', 'muzisyen', iz);
  k.y.planla();
  expect(k.olaylar).toEqual(['bagla m']); // once per track

  k.olaylar.length = 0;
  sahneBaglamiAyarla(null);
  k.y.planla();
  expect(k.olaylar).toEqual(['yaz {"konserSfu":null,"konserYayin":null}', 'ac l2', 'coz m', 'ac m', 'kapat']);
  expect(k.y.udpDisi().size).toBe(0);
});
