// The room's connection check: the relays and ICE servers this page gets from the gate,
// the candidates they gather, and the measured latency with the findings that explain it.
import { useEffect, useRef, useState } from 'react';
import { kucukEtiket } from '../ortak/kit/dugme';
import { Aktarmalar, rtcYokla, type AktarmaListesi } from './aktarma';
import { gecikmeNotu } from './gecikmeDokumu';
import { varsayilanKapiOrtami } from './kapiOrtami';
import { Teshis, TARAF_ETIKETLERI, TUR_ETIKETLERI, type EsOlcumu, type EsSonucu } from './teshis';
import { yankiKur, yolOlcumu, type Aday } from './yankiBaglantisi';
import { siteBulucu } from './webrtcOlcumu';
import { hexYaz } from '../ortak/model/hex';

const ES = 'yanki';
const TIK_MS = 2000;

function rastgeleKimlik(): string {
  const b = crypto.getRandomValues(new Uint8Array(8));
  return hexYaz(b);
}

function Kutu({ baslik, children, veri }: { baslik: string; children: React.ReactNode; veri: string }) {
  return (
    <section className="flex flex-col gap-2 rounded-lg border border-white/10 bg-white/5 p-4" data-bolum={veri}>
      <span className={kucukEtiket}>{baslik}</span>
      {children}
    </section>
  );
}

const Bos = ({ metin }: { metin: string }) => <p className="text-sm text-muted-foreground">{metin}</p>;

export function BaglantiTeshisi() {
  const [liste, setListe] = useState<AktarmaListesi | null | undefined>(undefined);
  const [ice, setIce] = useState<RTCIceServer[] | null>(null);
  const [adaylar, setAdaylar] = useState<Aday[]>([]);
  const [olcum, setOlcum] = useState<EsOlcumu | null>(null);
  const [sonuc, setSonuc] = useState<EsSonucu | null>(null);
  const webrtcVar = typeof RTCPeerConnection !== 'undefined';
  const kimlik = useRef(rastgeleKimlik());

  useEffect(() => {
    let bitti = false;
    let kapat = () => {};
    const aktarmalar = new Aktarmalar(varsayilanKapiOrtami, rtcYokla, () => kimlik.current);
    const teshis = new Teshis();
    void (async () => {
      const [l, ayar] = await Promise.all([aktarmalar.aktarmaListesi(), aktarmalar.iceAyari()]);
      if (bitti) return;
      setListe(l);
      setIce(ayar.iceServers);
      if (!webrtcVar) return;
      const yanki = yankiKur({ iceServers: ayar.iceServers, iceTransportPolicy: 'relay' }, (a) => setAdaylar((x) => [...x, a]));
      const saat = setInterval(async () => {
        const m = await yolOlcumu(yanki.gonderen, siteBulucu(aktarmalar.siteler)).catch(() => null);
        if (bitti) return;
        const simdi = Date.now();
        teshis.olcumEkle(simdi, m ? { [ES]: m } : {}, { esler: [ES], susturulanlar: new Set(), udpBeklenenler: new Set() });
        const s = teshis.sonuclar(simdi, false)[ES];
        if (m) setOlcum(m);
        setSonuc(s);
      }, TIK_MS);
      kapat = () => {
        clearInterval(saat);
        yanki.kapat();
      };
    })();
    return () => {
      bitti = true;
      kapat();
    };
  }, [webrtcVar]);

  const aktarmaAdaylari = adaylar.filter((a) => a.tur === 'relay');

  return (
    <main className="mx-auto flex max-w-3xl flex-col gap-6 p-8 text-foreground" data-baglanti-teshisi>
      <header>
        <h1 className="text-xl font-semibold">Bağlantı teşhisi</h1>
        <p className="text-sm text-muted-foreground">
          Ses odasının aktarma sunucuları, ICE ayarı ve aktarma üzerinden ölçülen gecikme.
        </p>
      </header>

      <div className="grid gap-6 md:grid-cols-2">
        <Kutu baslik="Aktarma sunucuları" veri="aktarmalar">
          {liste === undefined ? (
            <Bos metin="Alınıyor…" />
          ) : !liste ? (
            <Bos metin="Aktarma listesi alınamadı." />
          ) : (
            liste.sunucular.map((s) => (
              <div key={s.ad} className="flex justify-between gap-4 text-sm" data-aktarma={s.ad}>
                <span className="font-medium">{s.ad}</span>
                <span className="font-mono text-muted-foreground">{s.udp ? `UDP ${s.udp.adres}` : s.turn?.urls[0]}</span>
              </div>
            ))
          )}
        </Kutu>
        <Kutu baslik="ICE sunucuları" veri="ice">
          {!ice ? (
            <Bos metin="Alınıyor…" />
          ) : (
            ice.map((s, i) => (
              <div key={i} className="flex justify-between gap-4 text-sm" data-ice={[s.urls].flat().join(' ')}>
                <span className="break-all font-mono">{[s.urls].flat().join(', ')}</span>
                <span className="shrink-0 whitespace-nowrap text-muted-foreground">{s.credential ? 'süreli kimlikle' : 'kimliksiz'}</span>
              </div>
            ))
          )}
        </Kutu>
      </div>

      <Kutu baslik="Aktarma adayları" veri="adaylar">
        {!webrtcVar ? (
          <Bos metin="Bu pencerede WebRTC yok; ses motorun UDP yolundan gider." />
        ) : aktarmaAdaylari.length ? (
          aktarmaAdaylari.map((a) => (
            <div key={a.adres} className="font-mono text-sm" data-aday={a.tur}>
              {a.tur} {a.adres}
            </div>
          ))
        ) : (
          <Bos metin="Aday bekleniyor…" />
        )}
      </Kutu>

      <Kutu baslik="Gecikme" veri="gecikme">
        <p className="text-sm" data-gecikme-notu>
          {gecikmeNotu(null, olcum, sonuc?.bulgular.map((b) => b.tur))}
        </p>
        {sonuc?.bulgular.map((b) => (
          <div key={b.tur} className="rounded-md border border-amber-400/30 bg-amber-400/10 p-3 text-sm" data-bulgu={b.tur}>
            <div className="font-medium">
              {TARAF_ETIKETLERI[b.taraf]} · {TUR_ETIKETLERI[b.tur]}: {b.baslik}
            </div>
            <div className="text-muted-foreground">{b.oneri}</div>
            <ul className="mt-1 list-disc pl-5">
              {b.kanitlar.map((k) => (
                <li key={k}>{k}</li>
              ))}
            </ul>
          </div>
        ))}
        {sonuc?.temizNotu && (
          <p className="text-sm text-emerald-300" data-temiz-notu>
            {sonuc.temizNotu}
          </p>
        )}
        {sonuc && !sonuc.temizNotu && !sonuc.bulgular.length && (
          <p className="text-sm text-muted-foreground" data-pencere>
            Teşhis için ölçüm toplanıyor ({Math.round(sonuc.pencereSn)} sn).
          </p>
        )}
      </Kutu>
    </main>
  );
}
