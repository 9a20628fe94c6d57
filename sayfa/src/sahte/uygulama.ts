// An app context of doubles for unit tests: the in-memory backend with the repo's
// access rules, a scripted engine, a bridge double and a settings map.
import kurallar from '../../../quvana-sunucu/kurallar.json';
import { arkaOlustur, BellekArka, type Arka } from '../arka';
import { bellekDeposu } from '../ortak/depo';
import { uygulamaKur, type Uygulama } from '../uygulama';
import { sahteKopru, type SahteKopru } from './kopru';
import { senaryoluMotor, type SenaryoluMotor } from './motor';

export interface TestUygulamasi extends Uygulama {
  kopru: SahteKopru;
  sahneMotoru: SenaryoluMotor;
}

// One in-memory backend; each call of the returned function is a fresh client of it.
export function bellekArkasi(): () => Arka {
  const sunucu = new BellekArka(kurallar);
  return () => arkaOlustur(sunucu);
}

/** Signs up accounts on one in-memory backend, each with a client of its own that `kapanacak` closes. */
export function bellekHesaplari(kapanacak: (() => void)[]): (ad: string) => Promise<{ a: Arka; uid: string }> {
  const istemci = bellekArkasi();
  return async (ad) => {
    const a = istemci();
    kapanacak.push(() => a.kapat());
    return { a, uid: (await a.auth.createUserWithEmailAndPassword(`${ad}@ornek.com`, 'gizli-parola-1')).uid };
  };
}

export function testUygulamasi(parca: Partial<Uygulama> & { senaryo?: Parameters<typeof senaryoluMotor>[0] } = {}): TestUygulamasi {
  const depo = parca.depo ?? bellekDeposu();
  const sahneMotoru = senaryoluMotor(parca.senaryo ?? {}, depo);
  return {
    depo,
    kopru: (parca.kopru as SahteKopru | undefined) ?? sahteKopru(),
    motor: parca.motor ?? sahneMotoru.istemci,
    arka: parca.arka ?? bellekArkasi()(),
    sahneMotoru,
  };
}

// Installs a test context; the returned function takes it down again.
export function testUygulamasiKur(parca: Parameters<typeof testUygulamasi>[0] = {}): TestUygulamasi & { kaldir(): void } {
  const u = testUygulamasi(parca);
  uygulamaKur(u);
  return {
    ...u,
    kaldir: () => {
      u.motor.close();
      u.arka.kapat();
      uygulamaKur(null);
    },
  };
}
