import { expect, test } from 'vitest';
import { aramaOku, davetKarari, eskiArama, ikiliEs, ikiliOda, ESKI_ARAMA_MS, type Davet } from './arama';

const simdi = 1_000_000_000;

test.each<[string, Davet, boolean, string]>([
  ['one-to-one from the room of the inviter and me', { kind: 'direct_call', roomId: 'ali_ben', inviterId: 'ali', timestamp: simdi }, false, 'arama'],
  ['group', { kind: 'direct_call', roomId: 'gx_1', groupId: 'gx_1', inviterId: 'ali', timestamp: simdi }, false, 'arama'],
  ['older than 60 s', { kind: 'direct_call', roomId: 'ali_ben', inviterId: 'ali', timestamp: simdi - 60_001 }, false, 'eski'],
  ['60 s exactly is fresh', { kind: 'direct_call', roomId: 'ali_ben', inviterId: 'ali', timestamp: simdi - 60_000 }, false, 'arama'],
  ['already in a call', { kind: 'direct_call', roomId: 'ali_ben', inviterId: 'ali', timestamp: simdi }, true, 'yoksay'],
  ['another pair\'s room', { kind: 'direct_call', roomId: 'ali_veli', inviterId: 'can', timestamp: simdi }, false, 'yoksay'],
  ['a group id that is not the room', { kind: 'direct_call', roomId: 'ali_ben', groupId: 'gx', inviterId: 'can', timestamp: simdi }, false, 'yoksay'],
  ['without a room', { kind: 'direct_call', inviterId: 'ali', timestamp: simdi }, false, 'yoksay'],
  ['from myself', { kind: 'direct_call', roomId: 'ben_ben', inviterId: 'ben', timestamp: simdi }, false, 'yoksay'],
  ['channel form', { channelId: 'c-1-ses', inviterName: 'Ali', inviterId: 'ali', timestamp: simdi }, false, 'kanal'],
  ['channel form without a name', { channelId: 'c-1-ses', inviterId: 'ali', timestamp: simdi }, false, 'yoksay'],
])('invitation: %s', (_ne, d, aramada, tur) => {
  expect(davetKarari(d, 'ben', simdi, aramada).tur).toBe(tur);
});

test('call records: what counts as a call, stale after three hours, pair rooms', () => {
  expect(aramaOku('a_b', { status: 'ended' })).toBeNull();
  expect(aramaOku('a_b', null)).toBeNull();
  const a = aramaOku('g1', { status: 'calling', callerId: 'a', timestamp: simdi, participantIds: { 0: 'a', 1: 'b', 2: 'c' }, grupId: 7 })!;
  expect(a).toMatchObject({ participantIds: ['a', 'b', 'c'], grupId: null, callerName: '' });
  expect(eskiArama({ ...a, timestamp: simdi - ESKI_ARAMA_MS - 1 }, simdi)).toBe(true);
  expect(eskiArama({ ...a, timestamp: simdi - ESKI_ARAMA_MS }, simdi)).toBe(false);
  expect(ikiliOda('veli', 'ali')).toBe('ali_veli');
  expect([ikiliEs('ali_veli', 'ali'), ikiliEs('ali_veli', 'veli'), ikiliEs('ali_veli', 'can'), ikiliEs('g1', 'ali')]).toEqual(['veli', 'ali', null, null]);
});
