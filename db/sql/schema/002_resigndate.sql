-- The employee master keeps the day an employee resigned (NULL while employed), and the
-- employees of a cost centre are read by it.
ALTER TABLE yv_employee ADD COLUMN IF NOT EXISTS resigndate date;
CREATE INDEX IF NOT EXISTS yv_employee_cost ON yv_employee (regisno, costcode);
