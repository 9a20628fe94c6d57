// Leaving a group chat: the others are written back from the member list as stored when the
// write lands (a member added meanwhile stays); the last one to leave deletes the group.
import { ArkaHatasi, belgeIslemi, type Belgeler } from '../../arka';

export async function gruptanAyril(belgeler: Belgeler, grupId: string, uid: string): Promise<void> {
  const ref = belgeler.doc(`groups/${grupId}`);
  let son = false;
  await belgeIslemi(ref, (d) => {
    if (!d) throw new ArkaHatasi('not-found');
    const digerleri = (Array.isArray(d.memberIds) ? (d.memberIds as unknown[]) : []).filter((x) => x !== uid);
    son = !digerleri.length;
    return son ? null : { memberIds: digerleri };
  });
  if (son) await ref.delete();
}
