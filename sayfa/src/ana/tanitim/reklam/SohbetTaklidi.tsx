// The old way of playing together that the shutter comes down over: a chat of two band members
// arguing about lag.
const R = { zemin: '#16181c', ray: '#0f1013', kolon: '#1b1d22', cizgi: '#2a2d34', yazi: '#e6e7ea', soluk: '#8b8f98', vurgu: '#3fb68b' };
const UYELER = [
  { ad: 'Emre', renk: '#c27c2c' },
  { ad: 'Deniz', renk: '#2f8f6b' },
];
const MESAJLAR: [number, string, string][] = [
  [1, '21:41', 'abi yine kaydı, sen erken giriyorsun'],
  [0, '21:42', 'erken değil, senin ses geç geliyor 😩'],
  [1, '21:43', 'böyle aynı anda çalamayız ki'],
  [0, '21:43', 'napıcaz o zaman'],
];

export function SohbetTaklidi({ konusan }: { konusan: number }) {
  return (
    <div data-sohbet-taklidi="" style={{ position: 'absolute', left: 0, top: 0, width: 1920, height: 1032, display: 'flex', background: R.zemin, color: R.yazi, font: '20px system-ui' }}>
      <div style={{ width: 96, background: R.ray, display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 16, paddingTop: 20 }}>
        {['G', 'M', 'J', '+'].map((h) => (
          <div key={h} style={{ width: 60, height: 60, borderRadius: 30, background: R.kolon, display: 'grid', placeItems: 'center', fontWeight: 700 }}>
            {h}
          </div>
        ))}
      </div>
      <div style={{ width: 290, background: R.kolon, padding: 20, display: 'flex', flexDirection: 'column', gap: 10 }}>
        <b>Garaj Grubu</b>
        <span style={{ color: R.soluk, fontSize: 14, marginTop: 16 }}>YAZI KANALLARI</span>
        {['genel', 'kayıtlar', 'sözler'].map((k) => (
          <span key={k}># {k}</span>
        ))}
        <span style={{ color: R.soluk, fontSize: 14, marginTop: 16 }}>SES KANALLARI</span>
        <span>🔊 Prova</span>
        {UYELER.map((u, i) => (
          <span key={u.ad} style={{ display: 'flex', alignItems: 'center', gap: 10, paddingLeft: 20 }}>
            <span style={{ width: 28, height: 28, borderRadius: 14, background: u.renk, boxShadow: i === konusan ? `0 0 0 3px ${R.vurgu}` : undefined }} />
            {u.ad}
          </span>
        ))}
        <span style={{ marginTop: 'auto', color: R.vurgu }}>Ses bağlı</span>
      </div>
      <div style={{ flex: 1, display: 'flex', flexDirection: 'column', padding: 24, gap: 22 }}>
        <b style={{ borderBottom: `1px solid ${R.cizgi}`, paddingBottom: 14 }}># genel</b>
        {MESAJLAR.map(([u, saat, metin], i) => (
          <div key={i} style={{ display: 'flex', gap: 14 }}>
            <span style={{ width: 44, height: 44, borderRadius: 22, background: UYELER[u].renk, flex: 'none' }} />
            <div>
              <b>{UYELER[u].ad}</b> <span style={{ color: R.soluk, fontSize: 14 }}>{saat}</span>
              <div>{metin}</div>
            </div>
          </div>
        ))}
        <div style={{ marginTop: 'auto', background: R.kolon, borderRadius: 10, padding: 16, color: R.soluk }}>#genel kanalına mesaj gönder</div>
      </div>
    </div>
  );
}
