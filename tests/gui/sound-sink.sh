#!/usr/bin/env bash
# sound-sink.sh: a virtual sound device, so that the program's sound can be heard (recorded and measured)
# on a machine without a sound card: the GUI test run starts one for each of its desks.
#   sound-sink.sh start            start a PulseAudio server with one null sink "v" (prints the export line)
#   sound-sink.sh record FILE S    record what the program plays into FILE (.wav) for S seconds
#   sound-sink.sh levels FILE [S]  the loudest sample of each S seconds (default 1) of FILE (0 = silence)
#   sound-sink.sh mic              add a virtual microphone "mic" that hears what the sink plays (the default
#                                  source from then on), so that recording the learner's voice can be tried
#   sound-sink.sh stop             stop the server started here
# Needs: pulseaudio pulseaudio-utils sox (scripts/install-deps --gui). The program must run with the same
# XDG_RUNTIME_DIR (start prints it); then Qt Multimedia plays into the sink.
set -u
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/lumora-sound}
case "${1:-}" in
  start)
    for c in pulseaudio pactl parecord sox; do command -v $c >/dev/null || { echo "needs: apt-get install -y pulseaudio pulseaudio-utils sox"; exit 1; }; done
    mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
    pactl info >/dev/null 2>&1 || pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
      --load="module-null-sink sink_name=v" --load="module-native-protocol-unix" >/dev/null 2>&1
    for i in $(seq 150); do pactl info >/dev/null 2>&1 && break; sleep 0.2; done  # up to 30 s on a loaded machine
    pactl info >/dev/null 2>&1 || { echo "the sound server did not start"; exit 1; }
    echo "export XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" ;;
  record)
    timeout "$3" parecord --device=v.monitor --file-format=wav "$2" || true ;;
  levels)
    step=${3:-1}
    len=$(sox "$2" -n stat 2>&1 | awk '/Length/{print $3}')
    for i in $(awk -v l="$len" -v s="$step" 'BEGIN{for (t = 0; t < l; t += s) printf "%.2f\n", t}'); do
      printf '%s s: %s\n' "$i" "$(sox "$2" -n trim "$i" "$step" stat 2>&1 | awk '/Maximum amplitude/{print $3}')"; done ;;
  mic)
    pactl list short sources | grep -q '^[0-9]*[[:space:]]mic[[:space:]]' || \
      pactl load-module module-remap-source master=v.monitor source_name=mic >/dev/null
    pactl set-default-source mic ;;
  stop)
    pactl exit 2>/dev/null || pulseaudio --kill 2>/dev/null || true ;;
  *) sed -n '2,11p' "$0"; exit 1 ;;
esac
