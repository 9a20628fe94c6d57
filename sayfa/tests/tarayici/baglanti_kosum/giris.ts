// A page that holds only the engine client; shell commands go to the test.
import { uygulamaKur, uygulamaOlustur, motoraBaglan } from '../../../src/uygulama';

const w = window as unknown as Record<string, unknown>;
const u = uygulamaOlustur({
  kopru: {
    invoke: (komut) => (w.__kabuk as (k: string) => Promise<unknown>)(komut),
    listen: async () => () => undefined,
  },
});
uygulamaKur(u);
w.__motor = { captureEngine: u.motor, connectCaptureEngine: () => motoraBaglan(u) };
