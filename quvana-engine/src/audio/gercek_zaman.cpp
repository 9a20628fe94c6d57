// Real-time priority for the audio layers' own stream threads.
#include "audio/gercek_zaman.h"

#include <dbus/dbus.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace audio::host {

namespace {

constexpr int kIstenenOncelik = 40;

// The desktop's real-time broker (rtkit) on the system bus: the most it grants,
// then the calling thread made SCHED_FIFO at `oncelik` or that much. False when
// there is no bus, no broker or a refusal.
bool rtkit_iste(int oncelik) {
  DBusError h;
  dbus_error_init(&h);
  DBusConnection* c = dbus_bus_get_private(DBUS_BUS_SYSTEM, &h);
  if (!c) {
    dbus_error_free(&h);
    return false;
  }
  dbus_connection_set_exit_on_disconnect(c, false);
  constexpr char kHedef[] = "org.freedesktop.RealtimeKit1", kYol[] = "/org/freedesktop/RealtimeKit1";
  auto cagir = [&](DBusMessage* m) {
    DBusMessage* y = m ? dbus_connection_send_with_reply_and_block(c, m, 1000, &h) : nullptr;
    if (m) dbus_message_unref(m);
    if (dbus_error_is_set(&h)) dbus_error_free(&h);
    return y;
  };
  // The broker's ceiling (a variant holding an int32).
  const char* arayuz = kHedef;
  const char* ozellik = "MaxRealtimePriority";
  DBusMessage* m = dbus_message_new_method_call(kHedef, kYol, "org.freedesktop.DBus.Properties", "Get");
  if (m) dbus_message_append_args(m, DBUS_TYPE_STRING, &arayuz, DBUS_TYPE_STRING, &ozellik, DBUS_TYPE_INVALID);
  if (DBusMessage* y = cagir(m)) {
    DBusMessageIter i, v;
    if (dbus_message_iter_init(y, &i) && dbus_message_iter_get_arg_type(&i) == DBUS_TYPE_VARIANT) {
      dbus_message_iter_recurse(&i, &v);
      if (dbus_message_iter_get_arg_type(&v) == DBUS_TYPE_INT32) {
        dbus_int32_t en_cok = 0;
        dbus_message_iter_get_basic(&v, &en_cok);
        if (en_cok > 0) oncelik = std::min(oncelik, static_cast<int>(en_cok));
      }
    }
    dbus_message_unref(y);
  }
  // The broker serves only processes whose CPU time at real-time priority is bounded.
  rlimit rt{};
  if (getrlimit(RLIMIT_RTTIME, &rt) == 0 && (rt.rlim_max == RLIM_INFINITY || rt.rlim_max > 200000)) {
    rt.rlim_cur = rt.rlim_max = 200000;  // µs without blocking; a stream thread blocks every period
    setrlimit(RLIMIT_RTTIME, &rt);
  }
  dbus_uint64_t tid = static_cast<dbus_uint64_t>(syscall(SYS_gettid));
  dbus_uint32_t o = static_cast<dbus_uint32_t>(oncelik);
  m = dbus_message_new_method_call(kHedef, kYol, kHedef, "MakeThreadRealtime");
  if (m) dbus_message_append_args(m, DBUS_TYPE_UINT64, &tid, DBUS_TYPE_UINT32, &o, DBUS_TYPE_INVALID);
  DBusMessage* y = cagir(m);
  const bool tamam = y && dbus_message_get_type(y) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
  if (y) dbus_message_unref(y);
  dbus_connection_close(c);
  dbus_connection_unref(c);
  return tamam;
}

}  // namespace

void gercek_zamanli_yap() {
  int oncelik = kIstenenOncelik;
  rlimit sinir{};
  if (getrlimit(RLIMIT_RTPRIO, &sinir) == 0 && sinir.rlim_cur != RLIM_INFINITY && sinir.rlim_cur > 0 &&
      sinir.rlim_cur < static_cast<rlim_t>(kIstenenOncelik))
    oncelik = static_cast<int>(sinir.rlim_cur);
  sched_param p{};
  p.sched_priority = std::max(oncelik, sched_get_priority_min(SCHED_FIFO));
  if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &p) != 0) rtkit_iste(kIstenenOncelik);
}

}  // namespace audio::host
