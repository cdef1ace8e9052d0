#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests:
#
#   scripts/pg-test-cluster.sh start STATE SCHEMA   make, start and load a cluster
#   scripts/pg-test-cluster.sh stop STATE           stop it and remove it
#
# The cluster lives in a fresh temporary folder, is made by initdb as an unprivileged user
# (nobody when this runs as root, else the caller), and listens only on a Unix socket in that
# folder, never on the network. Passwords are made anew for each cluster. STATE, a file that
# only its owner reads, records the folder and the passwords for the tests; SCHEMA is run as
# the administrator with the variables shop_password and other_password.
set -euo pipefail

command=${1:?usage: pg-test-cluster.sh start STATE SCHEMA | stop STATE}
state=${2:?the state file is missing}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "pg-test-cluster: no PostgreSQL server installed (scripts/setup.sh tests installs it)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

stop_cluster() {
  [ -f "$state" ] || return 0
  local folder
  folder=$(sed -n 's/^folder=//p' "$state")
  if [ -n "$folder" ] && [ -d "$folder/data" ]; then
    (cd "$folder" && as_owner "$bindir/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1) || true
  fi
  case "$folder" in
    /tmp/brelt-pg.*) rm -rf -- "$folder" ;;
  esac
  rm -f -- "$state"
}

password() {
  od -An -N16 -tx1 /dev/urandom | tr -d ' \n'
}

case "$command" in
  start)
    schema=$(realpath -- "${3:?the schema file is missing}")
    # A cluster left by a run that was killed goes first.
    stop_cluster
    folder=$(mktemp -d /tmp/brelt-pg.XXXXXX)
    admin_password=$(password)
    shop_password=$(password)
    other_password=$(password)
    (umask 077 && printf '%s\n' "$admin_password" >"$folder/pwfile")
    if [ "$(id -u)" -eq 0 ]; then
      chown -R nobody:nogroup "$folder"
    fi
    (umask 077 && cat >"$state" <<STATE
folder=$folder
admin_user=brelt_admin
admin_password=$admin_password
shop_password=$shop_password
other_password=$other_password
STATE
)
    cd "$folder"
    if ! as_owner "$bindir/initdb" -D "$folder/data" -U brelt_admin --pwfile="$folder/pwfile" \
        --auth=scram-sha-256 -E UTF8 --locale=C >"$folder/initdb.log" 2>&1; then
      cat "$folder/initdb.log" >&2
      stop_cluster
      exit 1
    fi
    rm -f "$folder/pwfile"
    cat >>"$folder/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$folder'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 40
shared_buffers = 16MB
CONF
    if ! as_owner "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 start >/dev/null; then
      cat "$folder/server.log" >&2 || true
      stop_cluster
      exit 1
    fi
    if ! PGPASSWORD=$admin_password "$bindir/psql" -X -q -h "$folder" -U brelt_admin -d postgres \
        -v ON_ERROR_STOP=1 -v shop_password="$shop_password" -v other_password="$other_password" \
        -f "$schema" >/dev/null; then
      stop_cluster
      exit 1
    fi
    echo "PostgreSQL test cluster on $folder"
    ;;
  stop)
    stop_cluster
    ;;
  *)
    echo "pg-test-cluster: unknown command $command" >&2
    exit 2
    ;;
esac
