#!/usr/bin/env bash
# A throwaway Firebird server for the tests, and a database file for the embedded engine:
#
#   scripts/fb-test-server.sh start STATE SCHEMA   make, load and start a server
#   scripts/fb-test-server.sh stop STATE           stop it and remove it
#
# Everything lives in a fresh temporary folder: the server's configuration, its own security
# database (a copy of the installed one, its users set anew), its lock and temporary files, its
# log and its databases. It listens on a free port of 127.0.0.1 only, runs as an unprivileged
# user (nobody when this runs as root, else the caller), and ends by itself after two hours if
# nothing stops it. Passwords are made anew for each server. STATE, a file that only its owner
# reads, records the folder, the port, the passwords and the embedded database for the tests.
# SCHEMA is run as the user SHOP on the database 'shop' (a UTF8 database served by its alias)
# and on the file embedded.fdb, which the tests copy and open with the embedded engine.
set -euo pipefail

command=${1:?usage: fb-test-server.sh start STATE SCHEMA | stop STATE}
state=${2:?the state file is missing}

server=/usr/sbin/firebird
isql=$(command -v isql-fb || true)
installed=$(ls -d /usr/lib/*/firebird/3.0 2>/dev/null | head -n 1)
security=/var/lib/firebird/3.0/system/security3.fdb
if [ ! -x "$server" ] || [ -z "$isql" ] || [ -z "$installed" ] || [ ! -f "$security" ]; then
  echo "fb-test-server: no Firebird server installed (scripts/setup.sh tests installs it)" >&2
  exit 1
fi

owner=()
if [ "$(id -u)" -eq 0 ]; then
  owner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

# Ends the server, then the timeout that watches it: the server puts itself in a process group
# of its own, so each is signalled by its own id. A server that still has attachments takes its
# time over a shutdown; a throwaway one is not waited for longer than two seconds.
end_server() {
  local watcher=$1 server=$2
  kill -TERM "$server" 2>/dev/null || true
  for _ in $(seq 1 20); do
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$server" "$watcher" 2>/dev/null || true
}

stop_server() {
  [ -f "$state" ] || return 0
  local folder pid server
  folder=$(sed -n 's/^folder=//p' "$state")
  pid=$(sed -n 's/^pid=//p' "$state")
  server=$(sed -n 's/^server_pid=//p' "$state")
  if [ -n "$pid" ]; then
    end_server "$pid" "${server:-$pid}"
  fi
  case "$folder" in
    /tmp/brelt-fb.*) rm -rf -- "$folder" ;;
  esac
  rm -f -- "$state"
}

password() {
  od -An -N12 -tx1 /dev/urandom | tr -d ' \n'
}

listening() {
  ss -Htln "sport = :$1" 2>/dev/null | grep -q .
}

case "$command" in
  start)
    schema=$(realpath -- "${3:?the schema file is missing}")
    # A server left by a run that was killed goes first.
    stop_server
    folder=$(mktemp -d /tmp/brelt-fb.XXXXXX)
    root=$folder/root
    mkdir -p "$root" "$folder/lock" "$folder/tmp" "$folder/data"
    for part in plugins firebird.msg plugins.conf; do
      [ -e "$installed/$part" ] && ln -s "$installed/$part" "$root/$part"
    done
    # The engine loads its character sets only from a real file of the root's intl folder.
    cp -rL "$installed/intl" "$root/intl"
    cp "$security" "$folder/security3.fdb"
    cat >"$root/databases.conf" <<CONF
shop = $folder/data/shop.fdb
security.db = $folder/security3.fdb
CONF
    admin_password=$(password)
    shop_password=$(password)
    other_password=$(password)
    (umask 077 && cat >"$state" <<STATE
folder=$folder
admin_password=$admin_password
shop_password=$shop_password
other_password=$other_password
embedded=$folder/data/embedded.fdb
STATE
)
    export FIREBIRD=$root FIREBIRD_LOCK=$folder/lock FIREBIRD_TMP=$folder/tmp
    # The embedded engine makes the databases and the users before the server runs.
    cat >"$root/firebird.conf" <<CONF
ServerMode = Super
SecurityDatabase = $folder/security3.fdb
DatabaseAccess = Restrict $folder/data
UdfAccess = None
CONF
    if ! "$isql" -q -user SYSDBA >"$folder/load.log" 2>&1 <<SQL; then
CREATE DATABASE '$folder/data/shop.fdb' DEFAULT CHARACTER SET UTF8;
GRANT CREATE TABLE TO USER SHOP;
GRANT CREATE PROCEDURE TO USER SHOP;
COMMIT;
CREATE OR ALTER USER SYSDBA PASSWORD '$admin_password' USING PLUGIN Srp;
CREATE OR ALTER USER SHOP PASSWORD '$shop_password' USING PLUGIN Srp;
CREATE OR ALTER USER COUNTED PASSWORD '$other_password' USING PLUGIN Srp;
COMMIT;
CREATE DATABASE '$folder/data/embedded.fdb' DEFAULT CHARACTER SET UTF8;
GRANT CREATE TABLE TO USER SHOP;
GRANT CREATE PROCEDURE TO USER SHOP;
COMMIT;
SQL
      cat "$folder/load.log" >&2
      stop_server
      exit 1
    fi
    for database in shop.fdb embedded.fdb; do
      if ! "$isql" -q -user SHOP -i "$schema" "$folder/data/$database" >>"$folder/load.log" 2>&1 ||
          grep -q "Statement failed\|error" "$folder/load.log"; then
        cat "$folder/load.log" >&2
        stop_server
        exit 1
      fi
    done
    if [ "$(id -u)" -eq 0 ]; then
      chown -R nobody:nogroup "$folder"
      chown root:root "$state"
    fi
    started=""
    for _ in $(seq 1 20); do
      port=$((20000 + RANDOM % 30000))
      listening "$port" && continue
      cat >"$root/firebird.conf" <<CONF
ServerMode = Super
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
RemoteAuxPort = 0
SecurityDatabase = $folder/security3.fdb
DatabaseAccess = Restrict $folder/data
UdfAccess = None
AuthServer = Srp
UserManager = Srp
CONF
      setsid "${owner[@]}" timeout 2h "$server" >"$folder/server.out" 2>&1 </dev/null &
      pid=$!
      server_pid=""
      for _ in $(seq 1 300); do
        [ -n "$server_pid" ] || server_pid=$(pgrep -P "$pid" -x firebird || true)
        if [ -n "$server_pid" ] && listening "$port"; then
          started=yes
          break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      [ -n "$started" ] && break
      end_server "$pid" "${server_pid:-$pid}"
    done
    if [ -z "$started" ]; then
      cat "$folder/server.out" "$root/firebird.log" >&2 2>/dev/null || true
      stop_server
      exit 1
    fi
    printf 'port=%s\npid=%s\nserver_pid=%s\n' "$port" "$pid" "$server_pid" >>"$state"
    echo "Firebird test server on 127.0.0.1:$port, in $folder"
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "fb-test-server: unknown command $command" >&2
    exit 2
    ;;
esac
