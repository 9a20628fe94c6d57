// Every kind's painter, by catalogue name.
import * as bar from './bar';
import * as esya from './esya';
import * as kamp from './kamp';
import type { Ressam } from './ortak';
import * as oturma from './oturma';
import * as sahne from './sahne';

export const ressamlar: Readonly<Record<string, Ressam>> = { ...esya, ...oturma, ...sahne, ...bar, ...kamp };
