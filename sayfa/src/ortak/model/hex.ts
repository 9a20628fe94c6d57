// Bytes as lowercase hexadecimal, two digits each.
export function hexYaz(b: Uint8Array): string {
  return Array.from(b, (x) => x.toString(16).padStart(2, '0')).join('');
}
