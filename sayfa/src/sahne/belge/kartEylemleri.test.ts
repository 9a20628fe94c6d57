import { expect, test } from 'vitest';
import { KartEylemleri, type KartEylemOrtami } from './kartEylemleri';

function kur(oynat: () => Promise<void> = () => Promise.resolve()) {
  const olan: string[] = [];
  const e = new KartEylemleri({
    post: (t, a) => void olan.push(`post ${t} ${JSON.stringify(a)}`),
    tik: (f) => void olan.push(`tik ${f}`),
    titret: (g, s) => void olan.push(`titret ${g} ${s}`),
    carp: () => void olan.push('carp'),
    akor: () => undefined,
    akorTon: (t) => void olan.push(`akor ${t}`),
    bildir: (t) => void olan.push(`bildir ${t}`),
    odaBagli: (id) => id === 'bagli',
    odaAc: (id, b) => void olan.push(`oda ${id} ${b}`),
    toplulukAc: (id) => void olan.push(`topluluk ${id}`),
    sohbetAc: (a) => void olan.push(`sohbet ${a.id}`),
    oynatici: { oynat, durdur: () => void olan.push('durdur') },
    yenile: () => undefined,
    hizlan: (x) => void olan.push(`hiz ${x}`),
  } satisfies KartEylemOrtami);
  return { e, olan };
}
const kesif = { id: 'k1', ad: 'Caz', uye: 1, amac: '', tur: '', renk: ['#112233', '#445566'], desen: 'daire', foto: '' } as never;

test('a discover join takes two presses; moving away in between starts over', () => {
  const { e, olan } = kur();
  expect(e.onayla('kesfet', kesif)).toBe(false);
  e.secimDegisti();
  expect(e.onayla('kesfet', kesif)).toBe(false);
  expect(olan.filter((o) => o === 'bildir Katılmak için tekrar bas')).toHaveLength(2);
  expect(e.onayla('kesfet', kesif)).toBe(true);
  expect(olan).toContain('post sahne-eylem {"tur":"topluluk","id":"k1"}');
  expect(olan).toContain('bildir Caz topluluğuna katılınıyor…');
  expect(e.katilimTamam([{ id: 'x' }])).toBeNull();
  expect(e.katilimTamam([{ id: 'k1' }])).toBe('k1');
  expect(e.bekleyenTopluluk).toBeNull();
});

test('a room: joining waits in the room screen, a connected one just opens; listening needs a room the user is not in', () => {
  const { e, olan } = kur();
  e.onayla('oda', { id: 'r1', ton: 'Re' } as never);
  expect(olan).toEqual(['akor Re', 'post sahne-eylem {"tur":"katil","id":"r1","dinleyici":false}', 'oda r1 true', 'hiz 3', 'titret 0.7 90']);
  olan.length = 0;
  e.onayla('oda', { id: 'bagli' } as never);
  expect(olan[0]).toBe('oda bagli false');
  olan.length = 0;
  e.dinle('oda', { id: 'bagli' } as never);
  e.dinle('topluluk', { id: 't' } as never);
  expect(olan).toEqual(['carp', 'carp']);
  e.dinle('oda', { id: 'r2' } as never);
  expect(olan).toContain('post sahne-eylem {"tur":"katil","id":"r2","dinleyici":true}');
});

test('tracks: no audio bumps; play, stop; a failed play leaves nothing playing', async () => {
  const { e, olan } = kur(() => Promise.reject(new Error('yok')));
  const p = { id: 'p1', ad: 'Gece', ses: '' } as never;
  expect(e.onayla('parca', p)).toBe(false);
  expect(olan).toEqual(['carp', 'bildir Bu parçanın ses dosyası yok']);
  expect(e.onayla('parca', { id: 'p1', ad: 'Gece', ses: 'https://a/b.mp3' } as never)).toBe(true);
  expect(e.calanId).toBe('p1');
  await Promise.resolve();
  await Promise.resolve();
  expect(e.calanId).toBeNull();
  expect(olan).toContain('bildir Parça çalınamadı');
  const iyi = kur();
  iyi.e.onayla('parca', { id: 'p1', ad: 'Gece', ses: 'https://a/b.mp3' } as never);
  iyi.e.onayla('parca', { id: 'p1', ad: 'Gece', ses: 'https://a/b.mp3' } as never);
  expect(iyi.olan).toContain('durdur');
  expect(iyi.e.calanId).toBeNull();
  expect(kur().e.onayla('oda', null)).toBe(false);
});
