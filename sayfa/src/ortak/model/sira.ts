// Each session callback takes a number; an asynchronous step (the verification
// bookkeeping) may finish late, and only the newest callback may apply its result.
export function sonCagriSirasi() {
  let son = 0;
  return {
    al(): number {
      return ++son;
    },
    gecerli(n: number): boolean {
      return n === son;
    },
  };
}
