import { arkaOlustur } from './index';
import { BellekArka } from './bellek';
import { sozlesme } from './sozlesme';
import kurallar from '../../../quvana-sunucu/kurallar.json';

sozlesme('in-memory backend', async () => {
  const arka = new BellekArka(kurallar);
  return {
    yeniArka: () => arkaOlustur(arka),
    dogrula: async (email) => void arka.dogrula(email),
    dusur: async (a) => void arka.dusur({ baglanti: a.db.baglanti }),
    kapat: async () => {},
  };
});
