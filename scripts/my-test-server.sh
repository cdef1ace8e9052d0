#!/usr/bin/env bash
# A throwaway MariaDB server for the tests:
#
#   scripts/my-test-server.sh start STATE SCHEMA   make, start and load a server
#   scripts/my-test-server.sh stop STATE           stop it and remove it
#
# The server's data folder lives in a fresh temporary folder, is made by mariadb-install-db as
# an unprivileged user (nobody when this runs as root, else the caller), and the server runs as
# that user with networking off: it listens only on a Unix socket in that folder. Passwords are
# made anew for each server. STATE, a file that only its owner reads, records the folder, the
# socket and the passwords for the tests; SCHEMA is run as root with the user variables
# @admin_password, @shop_password and @other_password set, and must give root that password.
# The general log goes to the table mysql.general_log, so that tests can see what was run and
# which logins were tried.
set -euo pipefail

command=${1:?usage: my-test-server.sh start STATE SCHEMA | stop STATE}
state=${2:?the state file is missing}

for tool in mariadbd mariadb-install-db mariadb mariadb-admin; do
  if ! command -v "$tool" >/dev/null && [ ! -x "/usr/sbin/$tool" ]; then
    echo "my-test-server: no MariaDB server installed (scripts/setup.sh tests installs it)" >&2
    exit 1
  fi
done
server=$(command -v mariadbd || echo /usr/sbin/mariadbd)

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

# The same in place of the calling shell, so that its process becomes the server.
exec_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    exec "$@"
  fi
}

# The server's process, when the pid file names a mariadbd of this folder's configuration; a
# number the system gave to another process since is left alone.
server_pid() {
  local folder=$1 pid
  pid=$(cat "$folder/mariadbd.pid" 2>/dev/null) || return 1
  [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- "--defaults-file=$folder/my.cnf" &&
    echo "$pid"
}

stop_server() {
  [ -f "$state" ] || return 0
  local folder pid
  folder=$(sed -n 's/^folder=//p' "$state")
  if [ -n "$folder" ] && pid=$(server_pid "$folder"); then
    # The data goes with the folder: nothing needs a clean shutdown.
    kill -KILL "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  case "$folder" in
    /tmp/brelt-my.*) rm -rf -- "$folder" ;;
  esac
  rm -f -- "$state"
}

password() {
  od -An -N16 -tx1 /dev/urandom | tr -d ' \n'
}

case "$command" in
  start)
    schema=$(realpath -- "${3:?the schema file is missing}")
    # A server left by a run that was killed goes first.
    stop_server
    folder=$(mktemp -d /tmp/brelt-my.XXXXXX)
    admin_password=$(password)
    shop_password=$(password)
    other_password=$(password)
    socket=$folder/mariadbd.sock
    cat >"$folder/my.cnf" <<CONF
[mariadbd]
datadir=$folder/data
socket=$socket
pid-file=$folder/mariadbd.pid
log-error=$folder/server.log
skip-networking
skip-name-resolve
character-set-server=utf8mb4
collation-server=utf8mb4_general_ci
innodb_buffer_pool_size=16M
innodb_log_file_size=4M
innodb_flush_log_at_trx_commit=0
performance_schema=OFF
general_log=ON
log_output=TABLE
max_connections=60
CONF
    if [ "$(id -u)" -eq 0 ]; then
      chown -R nobody:nogroup "$folder"
    fi
    (umask 077 && cat >"$state" <<STATE
folder=$folder
socket=$socket
admin_user=root
admin_password=$admin_password
shop_password=$shop_password
other_password=$other_password
STATE
)
    cd "$folder"
    # root may log in without a password only until the schema gives it one, on the socket in
    # this private folder.
    if ! as_owner mariadb-install-db --defaults-file="$folder/my.cnf" --auth-root-authentication-method=normal \
        --skip-test-db >"$folder/install.log" 2>&1; then
      cat "$folder/install.log" >&2
      stop_server
      exit 1
    fi
    # The server in a session of its own, its output in the folder: the caller's pipes stay free.
    (exec_as_owner setsid "$server" --defaults-file="$folder/my.cnf") </dev/null >>"$folder/server.out" 2>&1 &
    started=""
    for _ in $(seq 600); do
      if mariadb-admin --no-defaults --socket="$socket" --user=root --connect-timeout=2 ping >/dev/null 2>&1; then
        started=yes
        break
      fi
      # A server that stopped will not answer.
      kill -0 $! 2>/dev/null || break
      sleep 0.1
    done
    if [ -z "$started" ]; then
      cat "$folder/server.log" "$folder/server.out" >&2 2>/dev/null || true
      stop_server
      exit 1
    fi
    if ! { printf "SET @admin_password = '%s', @shop_password = '%s', @other_password = '%s';\n" \
             "$admin_password" "$shop_password" "$other_password"
           cat "$schema"
         } | mariadb --no-defaults --socket="$socket" --user=root --batch >/dev/null; then
      stop_server
      exit 1
    fi
    echo "MariaDB test server on $socket"
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "my-test-server: unknown command $command" >&2
    exit 2
    ;;
esac
