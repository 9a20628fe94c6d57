// What every screen of the stage document gets from it: posting to the host, sounds, rumble,
// the bump and the toast.
export interface EkranOrtami {
  post(tur: string, alanlar: Record<string, unknown>): void;
  tik(f: number): void;
  titret(guc: number, sure: number): void;
  carp(): void;
  akor(): void;
  bildir(t: string): void;
}
