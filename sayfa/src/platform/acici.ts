// The shell's opener, loaded only when an external address is opened.
import { invoke } from './kopru';

export async function acAdres(adres: string): Promise<void> {
  await invoke('plugin:opener|open_url', { url: adres });
}
