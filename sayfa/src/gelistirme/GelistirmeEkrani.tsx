// Renders one registered screen by name, signing in the test user first where it needs one.
import { useEffect, useState } from 'react';
import { useUygulama } from '../uygulama';
import { EKRANLAR } from './ekranlar';
import { gelistirmeTohumu, testKullanicisiylaGir } from './testKullanicisi';

export default function GelistirmeEkrani({ ad }: { ad: string }) {
  const u = useUygulama();
  const kayit = EKRANLAR[ad];
  const [durum, setDurum] = useState<'bekliyor' | 'hazir' | string>(kayit?.oturum ? 'bekliyor' : 'hazir');
  useEffect(() => {
    if (!kayit?.oturum) return;
    let iptal = false;
    testKullanicisiylaGir(u)
      .then(() => (kayit.tohum ? gelistirmeTohumu(u) : undefined))
      .then(() => !iptal && setDurum('hazir'))
      .catch((e) => !iptal && setDurum('Test kullanıcısıyla girilemedi: ' + String(e)));
    return () => {
      iptal = true;
    };
  }, [u, kayit]);
  if (!kayit) {
    return (
      <main data-gelistirme-ekrani="yok" style={{ padding: 32, color: '#e8e8ea', fontFamily: 'sans-serif' }}>
        <h2>Böyle bir ekran yok: {ad}</h2>
        <ul>
          {Object.entries(EKRANLAR).map(([a, k]) => (
            <li key={a}>
              <a href={`?ekran=${a}`}>{a}</a> — {k.baslik}
            </li>
          ))}
        </ul>
      </main>
    );
  }
  if (durum !== 'hazir') return <p style={{ padding: 32, color: '#e8e8ea' }}>{durum === 'bekliyor' ? 'Giriliyor…' : durum}</p>;
  return (
    <div data-gelistirme-ekrani={ad} style={{ display: 'contents' }}>
      {kayit.ciz()}
    </div>
  );
}
