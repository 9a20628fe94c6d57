import { useEffect, useState } from 'react';
import { hostKind } from '../platform/ortam';
import { motoraBaglan, useUygulama } from '../uygulama';

// Until the main screen lands: keeps the engine link up in the desktop app and says how it stands.
export function AnaEkran() {
  const u = useUygulama();
  const [motor, setMotor] = useState(hostKind === 'desktop' ? 'Ses motoruna bağlanılıyor…' : '');
  useEffect(() => {
    if (hostKind !== 'desktop') return;
    let iptal = false;
    motoraBaglan(u)
      .then(() => u.motor.istek('ping', {}))
      .then(() => {
        console.log('>>> [motor] baglandi, pong alindi');
        if (!iptal) setMotor('Ses motoru bağlı');
      })
      .catch((e) => {
        console.warn('>>> [motor] baglanilamadi:', e);
        if (!iptal) setMotor('Ses motoruna bağlanılamadı: ' + String(e));
      });
    return () => {
      iptal = true;
    };
  }, [u]);
  return (
    <main style={{ padding: 32, color: '#e8e8ea', fontFamily: 'sans-serif' }}>
      <h1>Quvana Studio</h1>
      <p>Ana ekran henüz hazır değil.</p>
      {motor && <p data-motor-durumu>{motor}</p>}
    </main>
  );
}
