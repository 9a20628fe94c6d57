// The question whether the companion may have feelings and act on them; either answer is stored.
import { useId } from 'react';
import { duyguIzniYaz } from '../../copadam/karakterAyarlari';

const MADDELER: [string, string][] = [
  ['Duyguları olur ve kalıcıdır', 'Yaşadıklarına göre neşelenir, öfkelenir, düşünceye dalar, sıkılır ya da şaşırır. Ne yapacağına kendisi karar verir. Duyguları bu bilgisayarda saklanır, ertesi gün kaldığı yerden devam eder.'],
  ['Kızdırırsan gösterir', 'Fırlatıp durursan surat asar, ekranın kenarına yumruk atar, imlecinin peşine düşer. Mutlu edersen oturup seni izler ve güzel şeyler söyler.'],
  ['Çok kızarsa imlecini tutabilir', 'Yalnızca masaüstü uygulamasında ve çok çok öfkeliyken, birkaç saniyeliğine imlecini bir yana çekmeye çalışır. Hiçbir yere tıklamaz; fareyi geri çekersen ya da bir tuşa basarsan hemen bırakır.'],
  ['Ses kanalında dinler', 'Odadaki sesi kelime olarak değil, seviye ve ritim olarak ölçüp yorum yapar. Ses kaydedilmez, hiçbir yere gönderilmez; ölçüm yalnızca bu bilgisayarda yapılır.'],
  ['Önce sorar, sonra dokunur', 'Sesler çok dengesizse mikseri ayarlamayı teklif eder; sen onaylamadan hiçbir ayara dokunmaz. “Hayır” dersen o gün bir daha sormaz.'],
];

export function RizaDiyalogu({ kapat }: { kapat: () => void }) {
  const baslik = useId();
  const cevap = (v: 'evet' | 'hayir') => {
    duyguIzniYaz(v);
    kapat();
  };
  return (
    <div className="fixed inset-0 z-[1000] flex items-center justify-center bg-black/60 p-4">
      <div role="dialog" aria-modal="true" aria-labelledby={baslik} data-karakter-rizasi
        className="flex max-h-[90vh] w-full max-w-lg flex-col rounded-2xl border border-border bg-popover p-6 text-popover-foreground shadow-2xl">
        {/* the text scrolls in a short window, the answers stay in view */}
        <div className="min-h-0 overflow-y-auto">
        <p className="text-xs font-semibold uppercase tracking-wide text-primary">Çöp Adam</p>
        <h2 id={baslik} className="mt-1 text-lg font-bold leading-snug">
          Çöp adamın duygu durumlarına ve bu duygularla hareket ederek sana edeceği müdahalelere izin veriyor musun?
        </h2>
        <p className="mt-3 text-sm text-muted-foreground">
          Ekranında dolaşan çöp adam artık gerçekten orada yaşayan biri gibi davranabilir. İzin verirsen şunlar olur:
        </p>
        <ol className="mt-3 space-y-2 text-sm">
          {MADDELER.map(([b, m]) => (
            <li key={b}>
              <span className="font-semibold">{b}</span>
              <span className="text-muted-foreground"> - {m}</span>
            </li>
          ))}
        </ol>
        <p className="mt-3 text-sm text-muted-foreground">
          İzin vermezsen çöp adam bugünkü gibi dolaşmaya devam eder. Kararını, ve her birini ayrı ayrı, istediğin zaman Ayarlar &gt; Çöp Adam’dan değiştirebilirsin.
        </p>
        </div>
        <div className="mt-5 flex shrink-0 justify-end gap-2">
          <button type="button" onClick={() => cevap('hayir')} className="rounded-lg border border-border px-4 py-2 text-sm font-semibold hover:bg-foreground/5">
            Hayır, Böyle Kalsın
          </button>
          <button type="button" onClick={() => cevap('evet')} className="rounded-lg bg-primary px-4 py-2 text-sm font-semibold text-primary-foreground hover:opacity-90">
            İzin Veriyorum
          </button>
        </div>
      </div>
    </div>
  );
}
