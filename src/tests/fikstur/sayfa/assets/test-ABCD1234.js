// Test page of the shell's Xvfb tests: asks the test which scenario to play,
// exercises the bridge and reports everything back through test_sonuc.
const k = window.__QUVANA_KOPRU__;
const kimlik = Math.random().toString(36).slice(2);

async function dene(f) {
  try {
    return { ok: await f() };
  } catch (e) {
    return { hata: String(e) };
  }
}
const rapor = (ad, veri) => k.invoke('test_sonuc', { ad, veri });

async function kopru() {
  const s = {};
  s.satir_ici = await dene(() => k.invoke('test_satir_ici', { sayi: 41 }));
  s.esli = await dene(() => k.invoke('test_esli', { metin: 'merhaba' }));
  s.esyok = await dene(() => k.invoke('test_esyok', { ms: 50 }));
  s.ham = await dene(async () => {
    const b = new Uint8Array([1, 2, 3, 250]);
    const c = await k.invoke('test_ham', b, { headers: { 'x-ad': 'şarkı.wav' } });
    return c;
  });
  s.ham_bayt = await dene(async () => {
    const c = await k.invoke('test_ham_bayt', { n: 4 });
    return Array.from(new Uint8Array(c));
  });
  s.head = await dene(async () => {
    const y = await fetch('/sfx/ring.wav', { method: 'HEAD' });
    return [y.status, y.headers.get('content-type')];
  });
  s.get_yok = await dene(async () => {
    const y = await fetch('/resim/yok.png');
    return [y.status, y.headers.get('content-type')];
  });
  // Without the bridge's token a raw call is refused.
  s.jetonsuz = await dene(async () => {
    const y = await fetch('/__kopru/test_ham?j=yanlis', { method: 'POST', body: new Uint8Array([1]) });
    return [y.status, await y.text()];
  });
  s.hata = await dene(() => k.invoke('test_hata', {}));
  s.eksik = await dene(() => k.invoke('test_esli', {}));
  s.yanlis_tur = await dene(() => k.invoke('test_esli', { metin: 5 }));
  s.yok = await dene(() => k.invoke('mobil_ses', {}));
  s.surum = await dene(() => k.invoke('plugin:app|version'));
  s.open_path = await dene(() => k.invoke('plugin:opener|open_path', { path: '/etc/passwd' }));
  s.open_url_https = await dene(() => k.invoke('plugin:opener|open_url', { url: 'https://example.org/a' }));
  s.open_url_file = await dene(() => k.invoke('plugin:opener|open_url', { url: 'file:///etc/passwd' }));
  s.ic_boyut = await dene(() => k.invoke('plugin:window|inner_size'));
  s.ekran = await dene(() => k.invoke('plugin:window|current_monitor'));
  s.arka_plan = await dene(() => k.invoke('plugin:window|set_background_color', { color: [12, 10, 14, 255] }));
  s.arka_plan_yanlis = await dene(() => k.invoke('plugin:window|set_background_color', { color: [1, 2, 300] }));
  s.arkada_mi = await dene(() => k.invoke('arkada_mi'));
  s.acilista = await dene(() => k.invoke('acilista_baslat_ayarla', { acik: true }));
  s.acilista_tur = await dene(() => k.invoke('acilista_baslat_ayarla', { acik: 'yes' }));
  s.acilista_durum = await dene(() => k.invoke('acilista_baslat_durumu'));
  // The shell's own table, one command of each kind.
  s.tablo_satir_ici = await dene(() => k.invoke('acilista_baslat_durumu'));
  s.tablo_esli = await dene(() => k.invoke('imlec_kaydir', { dx: 1, dy: 2 }));
  s.tablo_esyok = await dene(() => k.invoke('analyze_audio_file', { filePath: '/a.wav' }));
  s.tablo_ham = await dene(() =>
    k.invoke('daw_kaynak_yukle', new Uint8Array([1, 2]), { headers: { 'x-quvana-kaynak': 'k1' } }),
  );
  s.gunluk = await dene(() =>
    k.invoke('gunluk_yaz', { satirlar: [{ a: 'ses', s: 'uyari', m: 'sayfadan', z: 7000 }, ['ag', 'hata', 'iki', null]] }),
  );
  s.konsol = await dene(() => k.invoke('console_log', { msg: 'konsoldan' }));
  let coz;
  const olay = new Promise((c) => (coz = c));
  await k.listen('test-olay', (e) => coz(e.payload));
  await k.invoke('test_olay_iste', { veri: { a: [1, 'iki'], tirnak: '"</script>' } });
  s.olay = { ok: await olay };
  s.global = { ok: typeof window.__QUVANA__.core.invoke };
  await rapor('kopru', s);
}

async function baslat() {
  const senaryo = await k.invoke('test_senaryo');
  document.getElementById('durum').textContent = senaryo;
  k.listen('deep-link://new-url', (e) => rapor('derin', e.payload));
  k.listen('test-kimlik-sor', () => rapor('kimlik', kimlik));
  if (senaryo === 'kopru') return kopru();
  if (senaryo === 'gezinti') {
    k.listen('test-bag-tikla', (e) => {
      const a = document.createElement('a');
      a.href = e.payload;
      document.body.appendChild(a);
      a.click();
    });
    k.listen('test-adrese-git', (e) => {
      window.location.href = e.payload;
    });
  }
  if (senaryo === 'bildirim') {
    window.__qvBildirimTiklandi = (id) => rapor('tiklandi', id);
  }
  if (senaryo === 'tuslar') {
    // A slow page: every key costs it 40 ms, as a large screen re-rendering on each key does.
    const alan = document.createElement('input');
    alan.addEventListener('keydown', () => {
      for (const son = performance.now() + 40; performance.now() < son; );
    });
    const dugme = document.createElement('button');
    dugme.textContent = 'Gönder';
    dugme.style.cssText = 'position:fixed;left:0;right:0;bottom:0;height:50vh';
    dugme.addEventListener('click', () => rapor('tuslar', alan.value));
    document.body.append(alan, dugme);
    alan.focus();
    await rapor('tus_hazir', null);
    return;
  }
  if (senaryo === 'hazir') {
    await k.invoke('acilis_hazir');
    await rapor('hazir', { arkada_mi: await k.invoke('arkada_mi'), kimlik });
    return;
  }
  await rapor('yuklendi', { arkada_mi: await k.invoke('arkada_mi'), kimlik });
}

baslat().catch((e) => rapor('hata', String(e)).catch(() => {}));
