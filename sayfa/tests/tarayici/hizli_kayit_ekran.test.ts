// A concert guest's quick registration in Chromium against a real quvana-sunucu with its rules:
// a web visitor opens the concert link (`?hizli=1&ses=…&t=…`), creates an account on the short
// registration screen, verifies it and accepts the terms, and lands in the concert channel as a
// listener without joining the community; the studio set-up waits for later. (The embedded
// server's rules keep a room's records to the community's members, so no guest record is written.)
import { expect } from 'vitest';
import { resolve } from 'node:path';
import { ekranGoruntusu, hesapAc, KOKEN } from './ekran_rigi';
import { ekranSuitesi, rigTesti } from './ekran_suitesi';

const SURE = 240_000;
const rig = ekranSuitesi({ mikrofonTonu: 440, sunucuSecenekleri: [`--kurallar=${resolve(__dirname, '../../../quvana-sunucu/kurallar.json')}`] }, SURE);

rigTesti(
  'the concert link: quick registration, verification and terms, then straight into the concert as a listener',
  async () => {
    const topluluk = `hk${Date.now().toString(36)}`;
    const kanal = `${topluluk}-konser`;
    const A = await hesapAc(rig, 'konser-sahibi@quvana.test', { username: 'sahip', fullName: 'Konser Sahibi' });
    await A.a.belgeler.doc(`communities/${topluluk}`).set({
      name: 'Konser Grubu', shortName: 'KON', ownerId: A.uid, members: [A.uid], admins: [],
      channels: [{ id: kanal, name: 'Konser', type: 'voice', konser: true }],
    });

    // a plain browser: no shell bridge, so the page is a web visitor's
    const baglam = await rig.tarayici.newContext({ viewport: { width: 1280, height: 760 } });
    const sayfa = await baglam.newPage();
    const konsol: string[] = [];
    sayfa.on('console', (m) => konsol.push(m.text()));
    await sayfa.goto(`${KOKEN}/?hizli=1&ses=${kanal}&t=${topluluk}`);
    await sayfa.getByRole('heading', { name: 'Konsere katılmak için hesabını oluştur' }).waitFor({ timeout: 30_000 });
    await sayfa.getByRole('heading', { name: 'Hesap Oluştur' }).waitFor();
    // both flags are kept for the tab and gone from the address
    expect(new URL(sayfa.url()).search).toBe('');
    expect(await sayfa.evaluate(() => [sessionStorage.getItem('quvana_hizli_kayit'), sessionStorage.getItem('quvana_bekleyen_ses')])).toEqual([
      '1',
      JSON.stringify({ oda: kanal, topluluk }),
    ]);

    // fresh per attempt, so a retry registers anew
    const ek = Date.now().toString(36);
    const eposta = `misafir-${ek}@quvana.test`;
    await sayfa.getByLabel('Kullanıcı Adı').fill(`misafir.${ek}`);
    await sayfa.getByLabel('Görünen İsim').fill('Konser Misafiri');
    await sayfa.getByLabel('E-posta').fill(eposta);
    await sayfa.getByLabel('Şifre', { exact: true }).fill('gizli-sifre-1');
    await sayfa.getByRole('button', { name: 'Devam Et' }).click();
    await sayfa.getByRole('heading', { name: 'E-posta Adresini Doğrula' }).waitFor({ timeout: 30_000 });
    await rig.sunucu.test('dogrula', { email: eposta });
    // the verification screen notices within its check and reloads into the terms
    await sayfa.getByRole('heading', { name: 'Devam Etmeden Önce' }).waitFor({ timeout: 60_000 });
    await sayfa.getByRole('button', { name: 'Okudum, Kabul Ediyorum' }).click();
    await sayfa.locator('[data-ana-ekran]').waitFor({ timeout: 30_000 });
    // in the concert as a listener, with no membership written
    await sayfa
      .getByText('Dinleyicisin · mikrofonun kapalı')
      .waitFor({ timeout: 60_000 })
      .catch(async (e: unknown) => {
        throw new Error(String(e) + '\n' + (await sayfa.locator('body').innerText()) + '\n' + konsol.slice(-40).join('\n'));
      });
    const c = (await A.a.belgeler.doc(`communities/${topluluk}`).get()).data() as { members: string[] };
    expect(c.members).toEqual([A.uid]);
    // the studio set-up is left for later
    expect(await sayfa.locator('[data-studyo-kurulumu]').count()).toBe(0);
    await ekranGoruntusu(sayfa, 'hizli-kayit-konser');
    await baglam.close();
  },
  SURE,
);
