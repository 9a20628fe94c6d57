import { describe, expect, test } from 'vitest';
import { mentionNames, mentionSuggestions, mentionedIds, mentionsEveryone, mentionsUser, typedMention, type Kisi } from './etiket';

describe('mention detection', () => {
  test.each([
    ['herkes dinlesin @herkes!', true],
    ['@HERKES', true],
    ['son söz @aktif', true],
    ['@nbhajiuycybgvwbwtj.', false], // "." is a name character
    ['@herkesçi geldi', false],
    ['@herkesİ', false],
    ['@herkesçi ve @herkes', true],
    ['herkes', false],
    ['', false],
  ])('mentionsEveryone(%j) = %s', (metin, beklenen) => {
    expect(mentionsEveryone(metin)).toBe(beklenen);
  });

  test('names are lower-cased, distinct, without the special ones', () => {
    expect(mentionNames('@Ali @ali, @herkes @Şule.k-1 @ @aktif @herkesçi')).toEqual(['ali', 'şule.k-1', 'herkesçi']);
  });

  test('mentionsUser', () => {
    expect(mentionsUser('', 'ali')).toBe(false);
    expect(mentionsUser('@herkes', null)).toBe(true);
    expect(mentionsUser('selam @ALI', 'Ali')).toBe(true);
    expect(mentionsUser('selam @alican', 'ali')).toBe(false);
    expect(mentionsUser('selam @ali', undefined)).toBe(false);
  });

  test('mentionedIds skips the writer, people without an id or user name, and repeats', () => {
    const kisiler: Kisi[] = [
      { id: 'u1', username: 'Ali' },
      { id: 'u2', username: 'veli' },
      { id: 'u3', username: 'can' },
      { username: 'ali' },
      { id: 'u4' },
      { id: 'u1', username: 'ali' },
    ];
    expect(mentionedIds('@ali @veli @can @herkes', kisiler, 'u3')).toEqual(['u1', 'u2']);
  });

  test.each([
    ['merhaba @al', 'al'],
    ['@', ''],
    ['e-posta a@b.c', 'b.c'],
    ['@ali ', null],
    ['yok', null],
  ])('typedMention(%j) = %j', (metin, beklenen) => {
    expect(typedMention(metin)).toBe(beklenen);
  });
});

describe('mentionSuggestions', () => {
  const kisiler: Kisi[] = [
    { id: '1', username: 'zeynep', name: 'Zeynep Alkan' },
    { id: '2', username: 'alper', name: 'Alper Demir', avatar: 'https://x/a.png' },
    { id: '3', username: 'kalem', name: 'Kalem' },
    { id: '4', username: 'ipek', name: 'İpek Şal' },
    { id: '5', username: 'alper', name: 'Başka Alper' },
    { id: '6', name: 'Adsız' },
    { id: '7', username: 'hakan' },
  ];
  const ozet = (q: string) => mentionSuggestions(kisiler, q).map((o) => o.userName);

  test('user-name prefix before display-name word before substring, no special mention', () => {
    // alper: rank 0; zeynep ("Alkan"): rank 1; ipek ("Şal") and kalem: rank 2, by name.
    expect(ozet('al')).toEqual(['alper', 'zeynep', 'ipek', 'kalem']);
  });

  test('the empty query lists everyone by name, then the three special mentions', () => {
    expect(ozet('  ')).toEqual(['alper', 'hakan', 'ipek', 'kalem', 'zeynep', 'herkes', 'aktif', 'nbhajiuycybgvwbwtj']);
  });

  test('Turkish lower-casing and folding of the display name', () => {
    expect(ozet('İP')).toEqual(['ipek']); // only the folded step matches a capital İ
    expect(ozet('şa')).toEqual(['ipek']); // word "şal" in Turkish lower case
    expect(ozet('sal')).toEqual(['ipek']); // folded only
  });

  test('entries carry display name and avatar; special ones their description', () => {
    const [alper] = mentionSuggestions(kisiler, 'alp');
    expect(alper).toEqual({ userName: 'alper', displayName: 'Alper Demir', avatar: 'https://x/a.png' });
    const ozel = mentionSuggestions([], 'he');
    expect(ozel).toHaveLength(1);
    expect(ozel[0].special?.description).toBe('Kanaldaki herkese haber verir');
  });
});
