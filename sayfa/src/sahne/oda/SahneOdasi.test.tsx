// @vitest-environment jsdom
// The stage room over the in-memory backend with the repo's rules: another member's record
// places their voice every 150 ms by distance, and closing the room resets every voice; the
// character dialog and the event panel open from the top bar; each desk and game mounts in the
// panel slot, and the light state and the mix reach the own published record.
import { useEffect } from 'react';
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { bellekArkasi, testUygulamasi } from '../../sahte';
import { UygulamaSaglayici } from '../../uygulama';
import { mekanBul } from '../../mekan';
import type { OdaEsi } from '../../oda/odaKurallari';
import { SahneOdasi } from './SahneOdasi';
import { sesYerlesimi } from './yerlesim';
import { GORUNUM_ANAHTARI, gorunumCoz } from '../../profil/karakter/gorunum';
import { isikYaz, varsayilanIsik } from '../../mekan';
import { onayarAdi } from '../isik/renkler';
import { mikserCiz } from '../../mekan/mikser/mikser';
import { masaSayfasiKur } from '../masa/deneme';
import { miksOku } from '../etkinlik/miks';
import { etkinlikOku } from '../etkinlik';
import { PanelYuvasi, type AcikPanel } from './PanelYuvasi';
import { masaKaydi, useOdaMasalari, type MasaAlanlari } from './odaMasalari';

const kapanacak: (() => void)[] = [];
afterEach(() => kapanacak.splice(0).forEach((f) => f()));

async function gelene(kosul: () => boolean) {
  for (let i = 0; i < 150 && !kosul(); i++) await act(() => new Promise((r) => setTimeout(r, 20)));
}

test('the audio loop places a member by distance every 150 ms, not one in another venue, and leaving resets it', async () => {
  const istemci = bellekArkasi();
  const u = testUygulamasi({ arka: istemci() });
  const b = istemci();
  const c = istemci();
  kapanacak.push(() => u.arka.kapat(), () => b.kapat(), () => c.kapat());
  const ben = (await u.arka.auth.createUserWithEmailAndPassword('a@ornek.com', 'gizli-parola-1')).uid;
  const o = (await b.auth.createUserWithEmailAndPassword('b@ornek.com', 'gizli-parola-1')).uid;
  await u.arka.db.ref('rooms/k/voice_peers/pa').set({ accountId: ben });
  await b.db.ref('rooms/k/voice_peers/pb').set({ accountId: o });
  const baska = (await c.auth.createUserWithEmailAndPassword('d@ornek.com', 'gizli-parola-1')).uid;
  await c.db.ref('rooms/k/voice_peers/pc').set({ accountId: baska });
  // the bar's spawn is (10.5, 20); the other member stands 4 tiles to its right
  const bar = mekanBul('bar')!;
  const yer = { x: bar.dogus.x + 4, y: bar.dogus.y };
  await b.db.ref('rooms/k/game_positions/pb').set({ accountId: o, x: yer.x * 32, y: yer.y * 32, yon: 'sol', at: Date.now() });
  // a third stands just as near, but in another venue
  await c.db.ref('rooms/k/game_positions/pc').set({ accountId: baska, x: yer.x * 32, y: yer.y * 32, mk: 'arena', at: Date.now() });
  localStorage.setItem('quvana_mekan_onizleme', 'bar');

  const cagrilar = { setPeerSpatial: vi.fn(), clearPeerSpatial: vi.fn(), setPeerTelsiz: vi.fn() };
  const peers = [
    { id: 'pb', accountId: o, userId: o, userName: 'Bora', dinleyici: false, isMuted: false, zincir: null },
    { id: 'pc', accountId: baska, userId: baska, userName: 'Cem', dinleyici: false, isMuted: false, zincir: null },
  ] as unknown as OdaEsi[];
  const r = render(
    <UygulamaSaglayici deger={u}>
      <SahneOdasi roomId="k" localId="pa" localName="Ayşe" accountId={ben} peers={peers} peerVolumes={{}} {...cagrilar}
        toplulukId={null} kanalId="k" kanalAdi="Oda" toplulukAdi="" konserKanali={false} moderator={false} />
    </UygulamaSaglayici>,
  );
  kapanacak.unshift(() => r.unmount());

  const beklenen = sesYerlesimi(bar, bar.dogus, yer).kazanc;
  await gelene(() => cagrilar.setPeerSpatial.mock.calls.some((c) => c[0] === 'pb' && c[1] > 0));
  const son = cagrilar.setPeerSpatial.mock.calls.filter((c) => c[0] === 'pb').at(-1)!;
  expect(son[1]).toBeCloseTo(beklenen, 2);
  expect(son[2]).toBeCloseTo(0.85, 2);
  expect(cagrilar.setPeerTelsiz).toHaveBeenCalledWith('pb', false, false);
  expect(cagrilar.setPeerSpatial.mock.calls.some((c) => c[0] === 'pc' && c[1] > 0)).toBe(false);
  // the loop runs again every 150 ms
  const n = cagrilar.setPeerSpatial.mock.calls.length;
  await act(() => new Promise((res) => setTimeout(res, 320)));
  expect(cagrilar.setPeerSpatial.mock.calls.length).toBeGreaterThanOrEqual(n + 2);

  r.unmount();
  expect(cagrilar.clearPeerSpatial).toHaveBeenCalledWith('pb');
  expect(cagrilar.setPeerTelsiz).toHaveBeenLastCalledWith(expect.any(String), false, false);
});

// The room of a community's owner over the in-memory backend, with an event document when given.
async function sahibinOdasi(eposta: string, etkinlik?: (ben: string) => Record<string, unknown>) {
  const u = testUygulamasi({ arka: bellekArkasi()() });
  kapanacak.push(() => u.arka.kapat());
  const ben = (await u.arka.auth.createUserWithEmailAndPassword(eposta, 'gizli-parola-1')).uid;
  await u.arka.db.ref('rooms/k/voice_peers/pa').set({ accountId: ben });
  await u.arka.belgeler.doc('communities/t').set({ name: 'T', ownerId: ben, admins: [ben], members: [ben] });
  if (etkinlik) await u.arka.belgeler.doc('communities/t/sahneEtkinligi/k').set(etkinlik(ben));
  const hic = () => {};
  const r = render(
    <UygulamaSaglayici deger={u}>
      <SahneOdasi roomId="k" localId="pa" localName="Ayşe" accountId={ben} peers={[]} peerVolumes={{}} setPeerSpatial={hic} clearPeerSpatial={hic} setPeerTelsiz={hic}
        toplulukId="t" kanalId="k" kanalAdi="Oda" toplulukAdi="T" konserKanali={false} moderator={false} />
    </UygulamaSaglayici>,
  );
  kapanacak.unshift(() => r.unmount());
  return u;
}

test('a first visit asks for a character; a change in the dialog reaches the published record; the organiser opens the event panel', async () => {
  localStorage.removeItem(GORUNUM_ANAHTARI);
  const u = await sahibinOdasi('c@ornek.com');

  expect(screen.getByRole('dialog', { name: 'Karakterini Oluştur' })).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Sonraki Saç' }));
  // the first-time dialog keeps its choice until its button
  expect(localStorage.getItem(GORUNUM_ANAHTARI)).toBeNull();
  fireEvent.click(screen.getByRole('button', { name: 'Kaydet ve Gir' }));
  expect(screen.queryByRole('dialog', { name: 'Karakterini Oluştur' })).toBeNull();
  const ilk = gorunumCoz(localStorage.getItem(GORUNUM_ANAHTARI));

  fireEvent.click(screen.getByTitle('Karakterini değiştir'));
  fireEvent.click(screen.getByRole('button', { name: 'Sonraki Üst' }));
  const sonra = gorunumCoz(localStorage.getItem(GORUNUM_ANAHTARI));
  expect(sonra.ust).toBe((ilk.ust + 1) % 8);
  let yayinlanan: unknown = null;
  const kapat = u.arka.db.ref('rooms/k/game_positions/pa').on('value', (v) => (yayinlanan = v.val()));
  kapanacak.unshift(() => kapat());
  await gelene(() => JSON.stringify(gorunumCoz((yayinlanan as { look?: string } | null)?.look)) === JSON.stringify(sonra));
  fireEvent.click(screen.getByRole('button', { name: 'Kapat' }));

  // the community's owner sees "Etkinlik" once the event document is read
  await gelene(() => !!screen.queryByRole('button', { name: 'Etkinlik' }));
  fireEvent.click(screen.getByRole('button', { name: 'Etkinlik' }));
  expect(screen.getByRole('button', { name: 'Etkinliği Başlat' })).toBeTruthy();
});

test('the technician opens the light panel from the top bar instead of the placeholder', async () => {
  await sahibinOdasi('e@ornek.com', (ben) => ({ aktif: true, mekan: 'bar', baslatan: ben, roller: { isikci: [ben] } }));
  await gelene(() => !!document.querySelector('[data-ust-dugme="isik"]'));
  fireEvent.click(document.querySelector('[data-ust-dugme="isik"]')!);
  expect(document.querySelector('[data-isik-paneli]')).toBeTruthy();
  expect(document.querySelector('[data-panel-yakinda]')).toBeNull();
  // the event is read: the technician may use it
  const renk = () => within(document.querySelector<HTMLElement>('[data-isik-paneli]')!).getByRole('button', { name: onayarAdi(2) });
  await gelene(() => !renk().closest('fieldset')!.disabled);
  expect(renk().closest('fieldset')!.disabled).toBe(false);
});

test('every switch mounts its desk or game, and the desks write the own record fields', async () => {
  masaSayfasiKur();
  vi.stubGlobal('ResizeObserver', class { observe() {} disconnect() {} });
  kapanacak.push(() => vi.unstubAllGlobals());
  const u = testUygulamasi({ arka: bellekArkasi()() });
  kapanacak.push(() => u.arka.kapat());
  const yayinla = vi.fn();
  let alanlar: { readonly current: MasaAlanlari } | null = null;
  const e = etkinlikOku({ aktif: true, roller: { muzisyen: ['ali'], sesci: ['ben'] } });
  function Yuva({ panel }: { panel: AcikPanel }) {
    const m = useOdaMasalari({
      me: 'ben', ad: 'Ben', toplulukId: null, kanalId: null, etkinlik: e, mekanId: 'bar', panel, kisiler: [{ uid: 'ben', ad: 'Ben' }, { uid: 'ali', ad: 'Ali' }],
      esler: [{ id: 'pa', accountId: 'ali' }], uzaklar: () => [{ accountId: 'ali', ad: 'Ali' }], yayinla, seviye: () => 0, soyle: () => {},
    });
    alanlar = m.alanlar;
    useEffect(() => m.oyunMasasi('s1.0'), [m]);
    return <PanelYuvasi panel={panel} kapat={() => {}} etkinlik={{} as never} masalar={m.masalar} />;
  }
  const ISARETLER: [AcikPanel, string][] = [
    ['mikser', '[data-ses-masasi]'], ['efekt', '[data-efekt-masasi]'], ['isikEkrani', '[data-isik-konsolu]'],
    ['bilardo', '[data-oyun-katmani]'], ['langirt', '[data-oyun-katmani]'], ['arcade', '[data-oyun-katmani]'],
  ];
  for (const [panel, isaret] of ISARETLER) {
    const r = render(<UygulamaSaglayici deger={u}><Yuva panel={panel} /></UygulamaSaglayici>);
    expect(document.querySelector(isaret), panel).toBeTruthy();
    expect(document.querySelector('[data-panel-yakinda]')).toBeNull();
    if (panel === 'mikser') {
      // the big SEND of the desk lands in the own record's mix
      const zon = mikserCiz({ fillStyle: '', fillRect: () => undefined }, {
        kanallar: [], master: 100, send: false, telsiz: false, masterOlcu: 0, salonOlcu: 0, zaman: 0,
      }).find((z) => z.tur === 'send' && z.hedef === undefined)!;
      fireEvent.pointerDown(screen.getByLabelText('Ses Masası paneli'), { clientX: zon.x + zon.w / 2, clientY: zon.y + zon.h / 2, pointerId: 1 });
      expect(miksOku(masaKaydi(alanlar!.current).miks).send).toBe(true);
    }
    r.unmount();
  }
  expect(masaKaydi(alanlar!.current).isik).toBe(isikYaz(varsayilanIsik));
});
