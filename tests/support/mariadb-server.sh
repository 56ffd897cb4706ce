#!/usr/bin/env bash
# Starts or stops a private MariaDB server in a folder of its own, with the
# settings the programs expect of any server they use.
#   mariadb-server.sh start DIR   lays out DIR/data, starts the server on a free
#                                 loopback port, writes DIR/port and DIR/env
#   mariadb-server.sh stop DIR    shuts it down and removes DIR
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?folder}

find_tool() {
  for t in "$@"; do
    if command -v "$t" >/dev/null 2>&1; then command -v "$t"; return; fi
    for p in /usr/sbin /usr/bin /usr/local/sbin; do
      [ -x "$p/$t" ] && { echo "$p/$t"; return; }
    done
  done
  echo "missing: $*" >&2; exit 1
}

free_port() {
  local p
  for _ in $(seq 1 200); do
    p=$(( 20000 + RANDOM % 30000 ))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return; fi
  done
  echo "no free port" >&2; exit 1
}

# The test server never syncs its files: a test database lives for one run,
# and a sync on every CREATE TABLE and index made each database test wait
# seconds on a busy disk.
write_config() {
  cat > "$dir/my.cnf" <<CNF
[mariadbd]
datadir=$dir/data
socket=$dir/mysqld.sock
pid-file=$dir/mysqld.pid
tmpdir=$dir/tmp
port=$1
bind-address=127.0.0.1
user=$(id -un)
lower_case_table_names=1
character-set-server=latin2
collation-server=latin2_hungarian_ci
skip-innodb
default-storage-engine=Aria
default-tmp-storage-engine=Aria
skip-name-resolve
max_connections=500
debug-no-sync
log-error=$dir/error.log
CNF
}

# Starts the server on the configured port; fails when it dies (the port was
# taken in the meantime) or does not answer within a minute.
launch() {
  "$mariadbd" --defaults-file="$dir/my.cnf" >/dev/null 2>&1 &
  echo $! > "$dir/pid"
  for _ in $(seq 1 600); do
    if "$admin" --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1; then
      return 0
    fi
    kill -0 "$(cat "$dir/pid")" 2>/dev/null || return 1
    sleep 0.1
  done
  kill -9 "$(cat "$dir/pid")" 2>/dev/null || true
  return 1
}

start() {
  local install_db port started=""
  mariadbd=$(find_tool mariadbd mysqld)
  install_db=$(find_tool mariadb-install-db mysql_install_db)
  admin=$(find_tool mariadb-admin mysqladmin)
  if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
    stop
  fi
  rm -rf "$dir"
  mkdir -p "$dir/data" "$dir/tmp"
  write_config 0
  "$install_db" --defaults-file="$dir/my.cnf" --auth-root-authentication-method=normal \
      --skip-test-db >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; exit 1; }
  # Several test runs may pick the same free port at once: try a few.
  for _ in 1 2 3 4 5; do
    port=$(free_port)
    write_config "$port"
    if launch; then started=yes; break; fi
  done
  if [ -z "$started" ]; then
    cat "$dir/error.log" >&2
    exit 1
  fi
  # The programs connect over TCP as root without a password, as on a fresh
  # private server.
  "$(find_tool mariadb mysql)" --no-defaults --socket="$dir/mysqld.sock" -uroot -e \
    "CREATE USER IF NOT EXISTS 'root'@'127.0.0.1'; GRANT ALL ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION; FLUSH PRIVILEGES;"
  echo "$port" > "$dir/port"
  printf 'WZUNO_TEST_DB_HOST=127.0.0.1\nWZUNO_TEST_DB_PORT=%s\nWZUNO_TEST_DB_SOCKET=%s\n' \
    "$port" "$dir/mysqld.sock" > "$dir/env"
  echo "MariaDB test server on 127.0.0.1:$port ($dir)"
}

stop() {
  local admin pid
  admin=$(find_tool mariadb-admin mysqladmin)
  if [ -S "$dir/mysqld.sock" ]; then
    "$admin" --no-defaults --socket="$dir/mysqld.sock" -uroot shutdown >/dev/null 2>&1 || true
  fi
  if [ -f "$dir/pid" ]; then
    pid=$(cat "$dir/pid")
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}

case "$cmd" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
