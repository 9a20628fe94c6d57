// A page that holds only the engine client; shell commands go to the test.
import { kopruAyarla } from '../../../src/platform/kopru';
import { captureEngine, connectCaptureEngine } from '../../../src/motor/istemci';

const w = window as unknown as Record<string, unknown>;
kopruAyarla({
  invoke: (komut) => (w.__kabuk as (k: string) => Promise<unknown>)(komut),
  listen: async () => () => undefined,
});
w.__motor = { captureEngine, connectCaptureEngine };
