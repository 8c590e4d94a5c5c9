#!/usr/bin/env bash
# The school course's rows with its learner folder on an NFS share, as a school
# server would serve it: nfs-ganesha (a user-space NFS server; this machine's
# kernel may have neither an NFS server nor an NFS client) exports a folder over
# NFSv3, and nfsfuse (libnfs under FUSE) mounts it, both over the loopback in a
# private network and mount namespace, so that no traffic leaves the machine
# and no mount is seen outside. nfsfuse caches nothing (every look-up and every
# attribute goes to the server, as a mount with "noac"): the figures are an
# upper bound of what a school's share costs.
#   run_nfs_bench.sh BUILD_DIR COURSE_DIR
set -euo pipefail
build=$(realpath "$1")
course=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work="$build/bench-nfs"

if [ "${LUMORA_NFS_INSIDE:-}" != 1 ]; then
  mkdir -p "$work"
  gcc -O2 -Wall -o "$work/nfsfuse" "$here/nfsfuse.c" $(pkg-config --cflags --libs fuse3 libnfs)
  exec env LUMORA_NFS_INSIDE=1 unshare --net --mount --propagation private bash "$0" "$@"
fi

ip link set lo up
rm -rf "$work/export" "$work/share"
mkdir -p "$work/export" "$work/share" "$work/run"
sed "s|@EXPORT@|$work/export|" "$here/ganesha.conf" > "$work/ganesha.conf"
rpcbind -f -w &
rpcbind_pid=$!
ganesha.nfsd -F -f "$work/ganesha.conf" -L "$work/ganesha.log" -p "$work/run/ganesha.pid" &
ganesha_pid=$!
stop() {
  umount "$work/share" 2>/dev/null || true
  kill "$ganesha_pid" "$rpcbind_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop EXIT

# The server takes a few seconds to come up; the mount is tried until it holds.
for _ in $(seq 1 30); do
  if "$work/nfsfuse" "nfs://127.0.0.1$work/export?nfsport=2049&mountport=20048&version=3" "$work/share" -s 2>/dev/null \
      && mountpoint -q "$work/share"; then
    break
  fi
  sleep 1
done
mountpoint -q "$work/share" || { echo "run_nfs_bench: the share could not be mounted" >&2; exit 1; }
python3 "$here/../run_bench.py" "$build" "$course" 3 "--learners-under=$work/share"
