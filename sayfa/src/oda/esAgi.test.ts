import { expect, it } from 'vitest';
import { gelenIzTuru } from './esAgi';

const video = { id: 'v1', kind: 'video' };
const ses = { id: 'a1', kind: 'audio' };
it.each([
  ['video named as the screen track', { screenTrackId: 'v1', cameraEnabled: true }, { id: 's', video: true }, video, 'ekran'],
  ['video in the screen stream', { screenStreamId: 's' }, { id: 's', video: true }, video, 'ekran'],
  ['video named as the camera track while sharing', { cameraTrackId: 'v1', screenShareEnabled: true }, { id: 's', video: true }, video, 'kamera'],
  ['unnamed video, only the screen on', { screenShareEnabled: true }, { id: 'x', video: true }, video, 'ekran'],
  ['unnamed video, screen and camera on', { screenShareEnabled: true, cameraEnabled: true }, { id: 'x', video: true }, video, 'kamera'],
  ['unnamed video, nothing on', {}, { id: 'x', video: true }, video, 'kamera'],
  ['audio named as the screen sound', { screenAudioTrackId: 'a1' }, { id: 'x', video: false }, ses, 'ekranSesi'],
  ['audio in a stream with video', {}, { id: 'x', video: true }, ses, 'ekranSesi'],
  ['audio alone', { screenAudioTrackId: 'other' }, { id: 'x', video: false }, ses, 'ses'],
])('%s', (_ad, kayit, akis, iz, tur) => {
  expect(gelenIzTuru(kayit, akis, iz)).toBe(tur);
});
