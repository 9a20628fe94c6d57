import { expect, test } from 'vitest';
import { arkaOlustur, BellekArka } from '../arka';
import { bellekDeposu } from '../ortak/depo';
import { SesOdasi } from './sesOdasi';

const sure = (ms: number) => new Promise((ok) => setTimeout(ok, ms));
async function olana(f: () => Promise<boolean>, ms = 2000): Promise<boolean> {
  for (let bas = Date.now(); Date.now() - bas < ms; await sure(20)) if (await f()) return true;
  return false;
}

// The self-check that rewrites a vanished own record is per visit: leaving while one is pending
// does not leave the next visit without it.
test('a visit after one left during a pending self-check still rewrites a vanished own record', async () => {
  const arka = arkaOlustur(new BellekArka());
  const { uid } = await arka.auth.createUserWithEmailAndPassword('oda@ornek.tr', 'gizli-parola');
  const oda = new SesOdasi({
    db: arka.db,
    depo: bellekDeposu({}),
    kullanici: () => ({ uid, userName: 'oda', userUsername: '', userAvatar: '' }),
    platform: 'web',
    sureler: { ozKontrol: 30 },
    gunluk: () => undefined,
  });
  const kayit = () => arka.db.ref(`rooms/r1/voice_peers/${oda.peerId}`);
  const var_ = async () => (await kayit().get()).val() !== null;

  await oda.connect('r1', 'Prova', 'home');
  expect(oda.durum.isConnected).toBe(true);
  expect(await var_()).toBe(true);
  await kayit().remove();
  await oda.disconnect();

  await oda.connect('r1', 'Prova', 'home');
  expect(await var_()).toBe(true);
  await kayit().remove();
  expect(await olana(var_)).toBe(true);
  await oda.disconnect();
  expect(await var_()).toBe(false);
});
