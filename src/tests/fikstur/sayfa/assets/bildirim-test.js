// The notification window's test page: in the "bildirim" scenario it reports ready
// when the test asks, shows each card as text and clicks a card when asked.
const k = window.__QUVANA_KOPRU__;
const rapor = (ad, veri) => k.invoke('test_sonuc', { ad, veri });

async function baslat() {
  if ((await k.invoke('test_senaryo')) !== 'bildirim') return;
  window.__qvBildirimEkle = async (kart) => {
    let kutu = null;
    try {
      await k.invoke('bildirim_kutusu', { yukseklik: 126, gorunur: true });
    } catch (e) {
      kutu = String(e);
    }
    const d = document.createElement('div');
    d.className = 'kart';
    d.textContent = kart.baslik + '|' + kart.govde;
    document.getElementById('kartlar').appendChild(d);
    await rapor('kart', { kart, metin: d.textContent, kutu, ogeler: document.querySelectorAll('#kartlar *').length });
  };
  k.listen('test-bildirim-hazir-ol', async () => {
    await k.invoke('bildirim_hazir');
    await rapor('bildirim_hazir', null);
  });
  k.listen('test-bildirim-tikla', (e) => k.invoke('bildirimden_ac', { id: e.payload }));
  await rapor('bildirim_yuklendi', null);
}

baslat().catch((e) => rapor('hata', String(e)).catch(() => {}));
