#!/usr/bin/env bash
# The Debian package end to end: builds it from ./build, checks it with lintian,
# installs it with apt, and lets a user made for the test (not root) start the
# installed program by its desktop entry against the test server: Connect,
# ExecSQL, an edit written back, Print to a PDF through the preview, close.
# Then checks what the run left, and purges the package, the user and the
# database again. Pictures of the run: build/package-test/.
set -euo pipefail
cd "$(dirname "$0")/.."

password="${DRAVIK_TEST_PASSWORD:-quillfern}"
user=dravik-package-test
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

fail() {
  echo "test-package: $*" >&2
  exit 1
}

deb=$(scripts/package.sh | tail -n 1)
echo "== lintian $deb"
lintian --fail-on error "$deb"

work=$(mktemp -d /tmp/dravik-package-XXXXXX)
chmod 0755 "$work"
database="$work/db/PACKAGE.FDB"
isql() { isql-fb -q -user SYSDBA -password "$password" "$@"; }
cleanup() {
  set +e
  echo "DROP DATABASE;" | isql "127.0.0.1:$database" >/dev/null 2>&1
  $sudo apt-get purge -y -qq dravik >/dev/null 2>&1
  id "$user" >/dev/null 2>&1 && $sudo userdel --remove "$user" 2>/dev/null
  $sudo rm -rf "$work"
}
trap cleanup EXIT

echo "== apt-get install $deb"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb" >/dev/null
dpkg -s dravik >/dev/null || fail "the package did not install"

# The server makes the database in a folder it may write; its table has the
# columns the sample layout names.
mkdir "$work/db"
chmod 0777 "$work/db"
isql <<SQL
CREATE DATABASE '127.0.0.1:$database';
CREATE TABLE CUSTOMER (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), CITY VARCHAR(20), PHONE VARCHAR(20));
INSERT INTO CUSTOMER VALUES (7, 'Ann', 'Oslo', '555 0107');
INSERT INTO CUSTOMER VALUES (9, 'Eve', 'Lima', '555 0109');
COMMIT;
SQL

id "$user" >/dev/null 2>&1 || $sudo useradd --create-home --shell /bin/sh "$user"
home=$(getent passwd "$user" | cut -d: -f6)
out="$work/out"
mkdir "$out"
$sudo chown "$user" "$out"
cp build/bin/libdravik_installed_program_driver.so "$work/"
chmod 0644 "$work/libdravik_installed_program_driver.so"

# The user takes the sample layout from the documentation into their own layouts.
config="$home/.config/dravik"
$sudo runuser -u "$user" -- sh -c \
  "mkdir -p '$config/rtm' && cp /usr/share/doc/dravik/examples/CUSTOMER.rtm '$config/rtm/'"

# The desktop entry's own command line starts the program.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/dravik.desktop)
echo "== as $user: $exec_line"
status=0
$sudo runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  QT_QPA_PLATFORM=offscreen LD_PRELOAD="$work/libdravik_installed_program_driver.so" \
  DRAVIK_DRIVER_DATABASE="$database" DRAVIK_DRIVER_OUT="$out" \
  sh -c "$exec_line" || status=$?
mkdir -p build/package-test
cp "$out"/*.png "$out/driver.log" build/package-test/ 2>/dev/null || true
cat "$out/driver.log"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -qx done "$out/driver.log" || fail "the run did not finish"

echo "== what the run left"
[ "$(echo "SELECT NAME FROM CUSTOMER WHERE ID = 7;" | isql "127.0.0.1:$database" | awk 'NF' | tail -n 1 | tr -d ' ')" = Bob ] ||
  fail "the edit did not reach the server"
pdf_text=$(pdftotext "$out/report.pdf" -)
grep -q "Bob" <<<"$pdf_text" || fail "the PDF does not show the edited row"
grep -q "Customer list" <<<"$pdf_text" || fail "the PDF is not laid out by the user's layout file"

grep -q "^Databasename=$database" "$config/dravik.ini" || fail "dravik.ini does not name the database used"
grep -qx "$database" <(tr -d '\r' <"$config/DBLIST") || fail "DBLIST does not hold the database used"
for file in "$config" "$home/.cache/dravik" "$config/dravik.ini" "$config/DBLIST" "$config/DBIPLIST" \
  "$home/.cache/dravik/rpttemp.ini" "$home/.cache/dravik/temp.cds"; do
  owner_mode=$(stat -c '%U %a' "$file")
  case "$owner_mode" in
    "$user 600" | "$user 700") echo "$owner_mode $file" ;;
    *) fail "$file is $owner_mode, not the user's alone" ;;
  esac
done
[ -z "$(find /usr -xdev -user "$user" -print -quit)" ] || fail "the user's run left files under /usr"
[ -z "$(dpkg --verify dravik)" ] || fail "the package's files changed: $(dpkg --verify dravik)"
[ "$(find /usr/lib/dravik -mindepth 1 | sort)" = "$(dpkg -L dravik | grep '^/usr/lib/dravik/' | sort)" ] ||
  fail "/usr/lib/dravik holds files the package did not install"

echo "== purge"
$sudo apt-get purge -y -qq dravik >/dev/null
! dpkg -s dravik >/dev/null 2>&1 || fail "the package is still installed"
[ ! -e /usr/lib/dravik ] && [ ! -e /usr/bin/dravik ] || fail "the purge left files"
echo "test-package: passed"
