export const native = { getMenus: () => Promise.resolve([]) };
export const isErrorResult = (r) => typeof r === 'string' && r.startsWith('ERROR:');
