epdRunStatus({"refreshes": 0, "running": false});
