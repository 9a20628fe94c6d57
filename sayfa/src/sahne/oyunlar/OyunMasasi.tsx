// The entry the stage room mounts for a game object: the game of that kind over the table link.
import { Bilardo, type OyunOzellikleri } from './Bilardo';
import { Langirt } from './Langirt';
import { NotaYagmuru } from './NotaYagmuru';

export type OyunAdi = 'arcade' | 'bilardo' | 'langirt';

export function OyunMasasi({ oyun, ...ozellikler }: OyunOzellikleri & { oyun: OyunAdi }) {
  if (oyun === 'bilardo') return <Bilardo {...ozellikler} />;
  if (oyun === 'langirt') return <Langirt {...ozellikler} />;
  return <NotaYagmuru {...ozellikler} />;
}
