// The common model: pure rules over plain records (text, mentions, typing, presence,
// visibility, chat, small formats). No side effects; tested as tables.
export * from './metin';
export * from './etiket';
export * from './yaziyor';
export * from './durum';
export * from './gorunurluk';
export * from './sohbet';
export * from './kucuk';
export * from './perde';
