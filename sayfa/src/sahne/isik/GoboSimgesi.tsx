// The small picture of each gobo on its selector button.
export function GoboSimgesi({ gobo }: { gobo: number }) {
  const sekil = [
    <circle key="a" cx="6" cy="6" r="5" fill="currentColor" />,
    <path key="y" d="M6 0.8 7.5 4.4 11.3 4.6 8.3 7 9.3 10.8 6 8.7 2.7 10.8 3.7 7 0.7 4.6 4.5 4.4Z" fill="currentColor" />,
    <g key="n" fill="currentColor">{[[3, 3], [9, 3], [6, 6], [3, 9], [9, 9]].map(([x, y]) => <circle key={`${x}${y}`} cx={x} cy={y} r="1.4" />)}</g>,
    <circle key="h" cx="6" cy="6" r="4" fill="none" stroke="currentColor" strokeWidth="2" />,
    <g key="c" stroke="currentColor" strokeWidth="1.5">{[2.5, 6, 9.5].map((x) => <line key={x} x1={x} y1="1" x2={x} y2="11" />)}</g>,
  ][gobo];
  return <svg width="12" height="12" viewBox="0 0 12 12" aria-hidden="true">{sekil}</svg>;
}
