#!/bin/sh
# Draws the dashboard and sends what changed to the panel; cron or a systemd
# timer runs it once a minute (docs/host-record.md has the unit files).
# EPD names the epd program (the installed one by default), PYTHON the
# Python with Pillow (python3); the arguments
# after the picture's name go to the drawing (--time SECONDS).
set -e
picture="${DASHBOARD:-$HOME/dashboard.png}"
"${PYTHON:-python3}" "$(dirname "$0")/render_dashboard.py" "$picture" "$@"
exec "${EPD:-epd}" update "$picture" --dither threshold
