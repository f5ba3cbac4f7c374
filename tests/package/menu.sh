#!/bin/sh
# installa-menu, run from a folder whose name holds the characters a desktop
# entry must escape, writes entries that desktop-file-validate accepts and that
# start each program from that folder; --rimuovi takes them out again. (No
# percent sign in the name: the entry doubles it as it should, but GLib then
# looks for the doubled name on the disk.)
# Arguments: the script and the icon to put beside it.
set -eu
script=$1
icona=$2

radice=$(mktemp -d)
trap 'rm -rf "$radice"' EXIT
cartella="$radice/Ufficio \$HOME \"Paghe\" \`x\` a\\b"
mkdir -p "$cartella" "$radice/casa"
cp "$script" "$cartella/installa-menu"
cp "$icona" "$cartella/orvanta.svg"
for programma in orvanta orvanta-manutenzione; do
  cat > "$cartella/$programma" << FINTO
#!/bin/sh
printf '%s %s\\n' "$programma" "\$(pwd -P)" >> "$radice/avviati"
FINTO
  chmod +x "$cartella/$programma"
done

export XDG_DATA_HOME="$radice/dati" HOME="$radice/casa"
sh "$cartella/installa-menu" > /dev/null
voci="$XDG_DATA_HOME/applications"
test -f "$XDG_DATA_HOME/icons/hicolor/scalable/apps/orvanta.svg"

for programma in orvanta orvanta-manutenzione; do
  desktop-file-validate "$voci/$programma.desktop"
  if command -v gio > /dev/null 2>&1; then
    gio launch "$voci/$programma.desktop"
  fi
done
if command -v gio > /dev/null 2>&1; then
  for _ in $(seq 50); do
    [ "$(wc -l < "$radice/avviati" 2> /dev/null || echo 0)" -ge 2 ] && break
    sleep 0.1
  done
  atteso=$(printf 'orvanta %s\norvanta-manutenzione %s' "$cartella" "$cartella")
  if [ "$(sort "$radice/avviati")" != "$atteso" ]; then
    echo "programmi avviati:"; cat "$radice/avviati"; echo "attesi:"; echo "$atteso"
    exit 1
  fi
fi

sh "$cartella/installa-menu" --rimuovi > /dev/null
test ! -e "$voci/orvanta.desktop"
test ! -e "$voci/orvanta-manutenzione.desktop"
test ! -e "$XDG_DATA_HOME/icons/hicolor/scalable/apps/orvanta.svg"

# Without its programs beside it, the script refuses and writes nothing.
rm "$cartella/orvanta"
if sh "$cartella/installa-menu" > /dev/null 2>&1; then
  echo "installa-menu ha scritto le voci senza il programma accanto"; exit 1
fi
test ! -e "$voci/orvanta-manutenzione.desktop"
echo "menu: 1 passed, 0 failed"
