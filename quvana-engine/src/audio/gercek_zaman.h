// Real-time priority for a stream thread of an audio layer.
#pragma once

namespace audio::host {

// Makes the calling thread SCHED_FIFO where the system grants it (root,
// CAP_SYS_NICE, an RLIMIT_RTPRIO limit, or rtkit); otherwise it stays as it was.
void gercek_zamanli_yap();

}  // namespace audio::host
