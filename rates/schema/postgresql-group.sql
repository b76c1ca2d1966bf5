-- What the boards of a hotel group need beside table Room, on the central server: a notice
-- to every board whose [Board] Live is on when rows of Room change, and the table the boards
-- whose [Board] Report is on report to. Every statement may run again: roomdb --upgrade
-- adds them to a server whose table Room is older.
CREATE OR REPLACE FUNCTION zorvane_room_changed() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_notify('room_changed', '');
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS room_changed ON Room;

CREATE TRIGGER room_changed AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON Room
    FOR EACH STATEMENT EXECUTE FUNCTION zorvane_room_changed();

-- One row a board, written again every minute by the board itself.
CREATE TABLE IF NOT EXISTS board_status (
    board_id        text PRIMARY KEY,
    version         text,
    started_at      timestamptz,
    last_report     timestamptz,
    rss_kb          bigint,
    last_weather_ok timestamptz,
    last_error      text,
    rooms           integer,
    pictures        integer,
    rates_hash      text
);

-- How often the board reports, in seconds: roomdb status calls a board silent after two
-- of its own intervals without a report. Boards older than this column leave it empty.
ALTER TABLE board_status ADD COLUMN IF NOT EXISTS report_interval_s integer;
