// A small NFSv3 client as a FUSE file system (libnfs and libfuse3), for the
// bench of a learner folder on an NFS share where the kernel has no NFS client.
// Every call goes to the server: no attribute or entry caching (as "noac").
//   nfsfuse nfs://HOST/EXPORT?nfsport=N&mountport=M&version=3 MOUNTPOINT [fuse options]
#define FUSE_USE_VERSION 31
#include <fuse3/fuse.h>
#include <nfsc/libnfs.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

// Set up and mounted once in main before fuse_main starts; the callbacks that reach the server all
// go through it.
static struct nfs_context *nfs;

static void fill(struct stat *st, const struct nfs_stat_64 *s) {
  // Clears the fields that get no value below, so no stack contents reach the caller.
  memset(st, 0, sizeof *st);
  st->st_dev = s->nfs_dev; st->st_ino = s->nfs_ino; st->st_mode = s->nfs_mode; st->st_nlink = s->nfs_nlink;
  st->st_uid = s->nfs_uid; st->st_gid = s->nfs_gid; st->st_size = s->nfs_size; st->st_blksize = s->nfs_blksize;
  st->st_blocks = s->nfs_blocks;
  st->st_atim.tv_sec = s->nfs_atime; st->st_atim.tv_nsec = s->nfs_atime_nsec;
  st->st_mtim.tv_sec = s->nfs_mtime; st->st_mtim.tv_nsec = s->nfs_mtime_nsec;
  st->st_ctim.tv_sec = s->nfs_ctime; st->st_ctim.tv_nsec = s->nfs_ctime_nsec;
}

static void *op_init(struct fuse_conn_info *conn, struct fuse_config *cfg) {
  (void)conn;
  // Zero timeouts make the kernel ask again for attributes, names and failed lookups, and
  // direct_io takes reads and writes past the page cache to the callbacks here.
  cfg->attr_timeout = 0; cfg->entry_timeout = 0; cfg->negative_timeout = 0; cfg->direct_io = 1;
  // use_ino passes on the server's inode numbers that fill copies. hard_remove unlinks an open
  // file at once, where libfuse would otherwise rename it to a hidden file until its last close.
  cfg->use_ino = 1; cfg->hard_remove = 1;
  return NULL;
}
static int op_getattr(const char *path, struct stat *st, struct fuse_file_info *fi) {
  struct nfs_stat_64 s;
  // An open file is asked by its handle, others by path. libnfs reports errors as negative errno
  // values, the form FUSE expects, so they are returned unchanged here and in the other callbacks.
  int r = fi && fi->fh ? nfs_fstat64(nfs, (struct nfsfh *)fi->fh, &s) : nfs_stat64(nfs, path, &s);
  if (r < 0) return r;
  fill(st, &s);
  return 0;
}
static int op_readdir(const char *path, void *buf, fuse_fill_dir_t filler, off_t off, struct fuse_file_info *fi,
                      enum fuse_readdir_flags flags) {
  (void)off; (void)fi; (void)flags;
  struct nfsdir *dir;
  int r = nfs_opendir(nfs, path, &dir);
  if (r < 0) return r;
  // Offset 0 in the filler call tells libfuse to collect the whole listing in one pass, which is
  // why off can be ignored.
  struct nfsdirent *e;
  while ((e = nfs_readdir(nfs, dir)) != NULL) filler(buf, e->name, NULL, 0, 0);
  nfs_closedir(nfs, dir);
  return 0;
}
static int op_open(const char *path, struct fuse_file_info *fi) {
  struct nfsfh *fh;
  int r = nfs_open(nfs, path, fi->flags & (O_ACCMODE | O_TRUNC | O_APPEND), &fh);
  if (r < 0) return r;
  // The handle pointer travels as an integer in fi->fh. The later calls on the open file cast it
  // back, and it stays valid until op_release closes it.
  fi->fh = (uint64_t)fh;
  return 0;
}
static int op_create(const char *path, mode_t mode, struct fuse_file_info *fi) {
  struct nfsfh *fh;
  // The mask keeps the permission, set-id and sticky bits and drops the file type: 0100644 becomes
  // 0644.
  int r = nfs_create(nfs, path, fi->flags & (O_ACCMODE | O_TRUNC | O_EXCL | O_CREAT), mode & 07777, &fh);
  if (r < 0) return r;
  fi->fh = (uint64_t)fh;
  return 0;
}
static int op_read(const char *path, char *buf, size_t size, off_t off, struct fuse_file_info *fi) {
  (void)path;
  size_t done = 0;
  // The server may return less than was asked, and under direct_io a short count would reach the
  // reader, so the loop runs until the size is met or a read of 0 marks the end of the file. With
  // 100000 bytes wanted and 65536 returned first, the second request asks for 34464 at off +
  // 65536.
  while (done < size) {
    int r = nfs_pread(nfs, (struct nfsfh *)fi->fh, off + done, size - done, buf + done);
    if (r < 0) return r;
    if (r == 0) break;
    done += r;
  }
  return (int)done;
}
static int op_write(const char *path, const char *buf, size_t size, off_t off, struct fuse_file_info *fi) {
  (void)path;
  size_t done = 0;
  while (done < size) {
    int r = nfs_pwrite(nfs, (struct nfsfh *)fi->fh, off + done, size - done, (char *)buf + done);
    if (r < 0) return r;
    done += r;
  }
  return (int)done;
}
static int op_fsync(const char *path, int datasync, struct fuse_file_info *fi) {
  (void)path; (void)datasync;
  // A request to sync the data alone gets the same full sync.
  return nfs_fsync(nfs, (struct nfsfh *)fi->fh);
}
static int op_release(const char *path, struct fuse_file_info *fi) {
  (void)path;
  return nfs_close(nfs, (struct nfsfh *)fi->fh);
}
// Comes at each close of a descriptor, possibly several times for one open; the handle must stay
// open here, as op_release ends it after the last one.
static int op_flush(const char *path, struct fuse_file_info *fi) { (void)path; (void)fi; return 0; }
static int op_fsyncdir(const char *path, int d, struct fuse_file_info *fi) { (void)path; (void)d; (void)fi; return 0; }
static int op_rename(const char *from, const char *to, unsigned int flags) {
  // Flags ask for a rename that must not replace, or for an exchange. nfs_rename has no parameter
  // for them, so they are refused rather than silently dropped.
  if (flags) return -EINVAL;
  return nfs_rename(nfs, from, to);
}
static int op_unlink(const char *path) { return nfs_unlink(nfs, path); }
static int op_mkdir(const char *path, mode_t mode) { return nfs_mkdir2(nfs, path, mode & 07777); }
static int op_rmdir(const char *path) { return nfs_rmdir(nfs, path); }
static int op_chmod(const char *path, mode_t mode, struct fuse_file_info *fi) {
  (void)fi;
  return nfs_chmod(nfs, path, mode & 07777);
}
static int op_chown(const char *path, uid_t u, gid_t g, struct fuse_file_info *fi) {
  (void)fi;
  return nfs_chown(nfs, path, u, g);
}
static int op_truncate(const char *path, off_t size, struct fuse_file_info *fi) {
  if (fi && fi->fh) return nfs_ftruncate(nfs, (struct nfsfh *)fi->fh, size);
  return nfs_truncate(nfs, path, size);
}
static int op_utimens(const char *path, const struct timespec tv[2], struct fuse_file_info *fi) {
  (void)fi;
  struct timeval t[2];
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  for (int i = 0; i < 2; ++i) {
    const struct timespec *s = tv[i].tv_nsec == UTIME_NOW || tv[i].tv_nsec == UTIME_OMIT ? &now : &tv[i];
    // The call takes microseconds, so the rest is cut off: 1999 ns becomes 1.
    t[i].tv_sec = s->tv_sec; t[i].tv_usec = s->tv_nsec / 1000;
  }
  return nfs_utimes(nfs, path, t);
}

// Operations left out of this table, such as symlink and link, are answered by libfuse with
// ENOSYS.
static const struct fuse_operations ops = {
    .init = op_init, .getattr = op_getattr, .readdir = op_readdir, .open = op_open, .create = op_create,
    .read = op_read, .write = op_write, .fsync = op_fsync, .release = op_release, .flush = op_flush,
    .fsyncdir = op_fsyncdir, .rename = op_rename, .unlink = op_unlink, .mkdir = op_mkdir, .rmdir = op_rmdir,
    .chmod = op_chmod, .chown = op_chown, .truncate = op_truncate, .utimens = op_utimens,
};

int main(int argc, char **argv) {
  if (argc < 3) { fprintf(stderr, "usage: nfsfuse URL MOUNTPOINT [fuse options]\n"); return 2; }
  nfs = nfs_init_context();
  // Parsing also applies the URL's query arguments, such as the version and ports, to the context,
  // so it must come before the mount.
  struct nfs_url *url = nfs_parse_url_dir(nfs, argv[1]);
  if (!url) { fprintf(stderr, "nfsfuse: %s\n", nfs_get_error(nfs)); return 1; }
  if (nfs_mount(nfs, url->server, url->path) != 0) { fprintf(stderr, "nfsfuse: mount: %s\n", nfs_get_error(nfs)); return 1; }
  // FUSE must not see the URL, so the program name moves into its slot: "nfsfuse URL /mnt -f" is
  // handed on as "nfsfuse /mnt -f", with argc 4 becoming 3.
  argv[1] = argv[0];
  return fuse_main(argc - 1, argv + 1, &ops, NULL);
}
