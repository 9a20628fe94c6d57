// Notifications in Chromium: the development screen sends through the real sender; the
// shell's window refuses the card, so the in-page stack shows it; and the notification
// window's own page takes a card handed over as a value and sizes its window.
import { describe, expect, test } from 'vitest';
import { ekranGoruntusu, KOKEN, rigVar } from './ekran_rigi';
import { ekranSuitesi } from './ekran_suitesi';

const TUHAF_GOVDE = 'a"b\'c </script><script>window.kotu=1</script> <img src=x onerror="window.kotu=2"> \u0007';

describe.skipIf(!rigVar)('notifications', () => {
  const rig = ekranSuitesi({}, 180_000);

  test('a card the window cannot take shows in the page, as text, and a click runs its action', async () => {
    const sayfa = await rig.ac('bildirim', { kabuk: { bildirim_gonder: false } });
    await sayfa.getByRole('button', { name: 'Tuhaf metin' }).click();
    await sayfa.getByRole('button', { name: 'Direkt mesaj' }).click();
    const yigin = sayfa.locator('[data-bildirim-yigini="sayfa"]');
    await yigin.getByText('Akşam provaya geliyor musun?', { exact: false }).waitFor();
    const tuhaf = yigin.locator('[data-bildirim-id]').first();
    expect(await tuhaf.innerText()).toContain('<b>kalın değil</b> \'tek\' "çift" </script><script>alert(1)</script>');
    expect(await tuhaf.locator('script, img').count()).toBe(0);
    expect(await sayfa.evaluate(() => (window as unknown as { kotu?: number }).kotu)).toBeUndefined();
    const gonderilen = rig.kabukCagrilari.filter(([k]) => k === 'bildirim_gonder');
    expect(gonderilen).toHaveLength(2);
    expect(await sayfa.locator('[data-son]').innerText()).toBe('Direkt mesaj: gönderildi');
    await yigin.getByText('Elif Yılmaz').click();
    await sayfa.getByText('Direkt mesaj kartına tıklandı').waitFor();
    await sayfa.getByRole('button', { name: 'Grup mesajı' }).click();
    await yigin.getByText('Caz Atölyesi').waitFor();
    await ekranGoruntusu(sayfa, 'bildirim-sayfa');
    await sayfa.context().close();
  });

  test('do not disturb keeps the card and its sound away', async () => {
    const sayfa = await rig.ac('bildirim', { kabuk: { bildirim_gonder: true } });
    await sayfa.getByLabel('Durum: Rahatsız Etmeyin').check();
    await sayfa.getByRole('button', { name: 'Grup mesajı' }).click();
    await sayfa.getByText('Grup mesajı: tercihler yüzünden gösterilmedi').waitFor();
    await sayfa.context().close();
  });

  test('the notification window page shows a card handed over as a value', async () => {
    const kutular: unknown[] = [];
    const sayfa = await rig.ac('cevrimici', {
      genislik: 392,
      yukseklik: 126,
      kabuk: {
        bildirim_hazir: null,
        bildirim_kutusu: (a: unknown) => (kutular.push(a), null),
        bildirimden_ac: null,
      },
    });
    await sayfa.goto(`${KOKEN}/bildirim.html`);
    await sayfa.waitForFunction(() => typeof (window as unknown as { __qvBildirimEkle?: unknown }).__qvBildirimEkle === 'function');
    await sayfa.evaluate(
      (govde) =>
        (window as unknown as { __qvBildirimEkle(k: unknown): void }).__qvBildirimEkle({
          id: 'b1',
          tur: 'grup',
          baslik: 'Caz Atölyesi',
          baglam: '#genel · Mert',
          govde,
          siyahBeyaz: false,
          sureSn: 15,
          zaman: Date.now(),
        }),
      TUHAF_GOVDE,
    );
    await sayfa.getByText('Caz Atölyesi').waitFor();
    expect(kutular[0]).toEqual({ yukseklik: 126, gorunur: true });
    expect(await sayfa.locator('[data-bildirim-id="b1"]').innerText()).toContain('</script>');
    expect(rig.kabukCagrilari.filter(([k]) => k === 'bildirim_hazir')).toHaveLength(1);
    await ekranGoruntusu(sayfa, 'bildirim-penceresi');
    await sayfa.getByText('Caz Atölyesi').click();
    await expect.poll(() => rig.kabukCagrilari.filter(([k]) => k === 'bildirimden_ac').map(([, a]) => a)).toEqual([{ id: 'b1' }]);
  });
});
