// Meeting points of the control server with the audio engine. The audio
// engine fills these bodies; until then they do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace ses_koprusu {

// Block of processed microphone audio, interleaved stereo at 48000 Hz.
using MikSink = std::function<void(std::span<const float> ornekler)>;
// Block of unprocessed capture in the device's channel count and rate.
using HamSink = std::function<void(std::span<const float> ornekler, std::uint32_t kanal, std::uint32_t oran)>;

// Installs the two sinks the pumps hand their blocks to (replacing older ones).
void sinkleri_kur(MikSink mik, HamSink ham);

// Called by the pumps: hand one block to the installed sink (nothing without one).
void mikrofon(std::span<const float> ornekler);
void ham(std::span<const float> ornekler, std::uint32_t kanal, std::uint32_t oran);

// A raw f32 run from a page (stereo, 48000 Hz) for the monitor's output;
// dropped while no monitor runs or the playback ring is full.
void ham_cal(std::span<const float> ornekler);

// The last page left: stop monitoring.
void izlemeyi_durdur();

}  // namespace ses_koprusu
