// Own status button with its popover: manual status and the automatic-away setting.
import { useId, useRef, useState } from 'react';
import { useDisaridaKapat } from '../ortak/kit/kancalar';
import {
  DURUM_ETIKETI,
  DURUM_RENGI,
  ELLE_DURUMLAR,
  UZAKTA_DAKIKALARI,
  hareketsizliktenUzakta,
  type Durum,
  type ElleDurum,
  type OtomatikUzakta,
} from '../ortak/model/durum';

export interface DurumMenusuProps {
  gorunum: 'alt' | 'kart';
  gorunen: Durum;
  elle: ElleDurum;
  bosta: boolean;
  ayar: OtomatikUzakta;
  onElle: (deger: ElleDurum) => void;
  onAyar: (ayar: OtomatikUzakta) => void;
}

export function DurumMenusu({ gorunum, gorunen, elle, bosta, ayar, onElle, onAyar }: DurumMenusuProps) {
  const [acik, setAcik] = useState(false);
  const kok = useRef<HTMLDivElement>(null);
  const pencereId = useId();
  const otomatik = hareketsizliktenUzakta(gorunen, elle, bosta);

  useDisaridaKapat(acik, kok, () => setAcik(false));

  return (
    <div ref={kok} className={`durum-menusu durum-menusu-${gorunum}`} style={{ position: 'relative' }}>
      <button
        type="button"
        className="durum-menusu-dugme"
        title={otomatik ? 'Hareketsizlik yüzünden otomatik Uzakta · Durumunu değiştir' : 'Durumunu değiştir'}
        aria-haspopup="dialog"
        aria-expanded={acik}
        aria-controls={acik ? pencereId : undefined}
        onClick={() => setAcik((a) => !a)}
        style={gorunum === 'kart' ? { color: DURUM_RENGI[gorunen] } : undefined}
      >
        {DURUM_ETIKETI[gorunen]}
      </button>
      {acik && (
        <div
          id={pencereId}
          role="dialog"
          aria-labelledby={`${pencereId}-baslik`}
          className="durum-menusu-pencere"
          style={{
            position: 'absolute',
            left: 0,
            width: 300,
            zIndex: 901,
            ...(gorunum === 'alt' ? { bottom: '100%' } : { top: '100%' }),
          }}
        >
          <h2 id={`${pencereId}-baslik`} className="durum-menusu-baslik">
            Durum
          </h2>
          <ul className="durum-menusu-secenekler">
            {ELLE_DURUMLAR.map((s) => (
              <li key={s.deger}>
                <button
                  type="button"
                  className="durum-menusu-secenek"
                  aria-pressed={s.deger === elle}
                  onClick={() => {
                    if (s.deger !== elle) onElle(s.deger);
                    setAcik(false);
                  }}
                >
                  <span className="durum-nokta" aria-hidden="true" style={{ background: DURUM_RENGI[s.renk] }} />
                  <span className="durum-menusu-ad">{s.ad}</span>
                  <span className="durum-menusu-aciklama">{s.aciklama}</span>
                  {s.deger === elle && (
                    <span className="durum-menusu-isaret" aria-hidden="true">
                      ✓
                    </span>
                  )}
                </button>
              </li>
            ))}
          </ul>
          <label className="durum-menusu-anahtar">
            <span>Hareketsizken Uzakta Göster</span>
            <button
              type="button"
              role="switch"
              aria-checked={ayar.acik}
              aria-label="Hareketsizken Uzakta Göster"
              className="durum-menusu-anahtar-dugme"
              onClick={() => onAyar({ ...ayar, acik: !ayar.acik })}
            />
          </label>
          <p className="durum-menusu-bilgi">
            Bilgisayara {ayar.dk} dakika dokunmazsan otomatik Uzakta görünürsün. Seste olduğunda devreye girmez.
          </p>
          {ayar.acik && (
            <div className="durum-menusu-dakikalar" role="group" aria-label="Süre">
              {UZAKTA_DAKIKALARI.map((dk) => (
                <button
                  key={dk}
                  type="button"
                  aria-pressed={dk === ayar.dk}
                  className={dk === ayar.dk ? 'durum-menusu-dakika durum-menusu-dakika-secili' : 'durum-menusu-dakika'}
                  onClick={() => onAyar({ ...ayar, dk })}
                >
                  {dk} dk
                </button>
              ))}
            </div>
          )}
          {otomatik && (
            <p className="durum-menusu-not">
              Şu an hareketsizlik yüzünden Uzakta görünüyorsun; bilgisayara dokununca geri dönersin.
            </p>
          )}
        </div>
      )}
    </div>
  );
}
