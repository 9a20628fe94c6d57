import { useEffect, useState } from 'react';
import { useEfektMotorEsitleyici } from '../ayarlar/efektEsitleyici';
import { hostKind } from '../platform/ortam';
import { baglantiyiSurdur, type MotorDurumu } from '../motor/surdurme';
import { motorBaglantisi, useUygulama } from '../uygulama';

function motorMetni(d: MotorDurumu): string {
  switch (d.tur) {
    case 'baglaniyor':
      return 'Ses motoruna bağlanılıyor…';
    case 'bagli':
      return 'Ses motoru bağlı';
    case 'koptu':
      return 'Ses motoruyla bağlantı koptu; yeniden bağlanılıyor…';
    case 'baglanamadi':
      return 'Ses motoruna bağlanılamadı: ' + String(d.hata);
  }
}

// Until the main screen lands: keeps the engine link up in the desktop app and says how it stands.
export function AnaEkran() {
  const u = useUygulama();
  const [motor, setMotor] = useState<MotorDurumu | null>(null);
  // The engine (and a phone core) always carry the stored effect set.
  useEfektMotorEsitleyici();
  useEffect(() => {
    if (hostKind !== 'desktop') return;
    return baglantiyiSurdur(setMotor, motorBaglantisi(u));
  }, [u]);
  return (
    <main style={{ padding: 32, color: '#e8e8ea', fontFamily: 'sans-serif' }}>
      <h1>Quvana Studio</h1>
      <p>Ana ekran henüz hazır değil.</p>
      {motor && <p data-motor-durumu={motor.tur}>{motorMetni(motor)}</p>}
    </main>
  );
}
